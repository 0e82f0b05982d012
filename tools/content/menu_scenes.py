#!/usr/bin/env python3
"""Writes the menu screens' scenes and templates (title, level select, achievements, the
achievement pop-up) into content/. The card select holds 35 bookmark slots and the layouts are
easier to keep consistent from one description than by hand; run it after changing this file:

    python3 tools/content/menu_scenes.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
PLUM = "#3D3A4BFF"
INK = "#3D2B1FFF"
CREAM = "#FFF6E9FF"

_next_id = [100]


def nid():
    _next_id[0] += 1
    return _next_id[0]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def obj(name, r, components=(), children=(), active=True, oid=None):
    o = {"id": oid or nid(), "name": name, "rect": r, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, ray=False, color=None, preserve=False):
    c = {"type": "Image", "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    return c


def text(size, color=INK, align="MiddleCenter", txt=None):
    c = {"type": "Text", "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if txt is not None:
        c["text"] = txt
    return c


def lang(zh_cn, zh_hk, jp, ko, en):
    return {"type": "QNLangText", "texts": {"zh-cn": zh_cn, "zh-hk": zh_hk, "jp": jp, "ko": ko, "en": en}}


def ref(i, comp=None):
    r = {"ref": i}
    if comp:
        r["component"] = comp
    return r


def button(target, method, arg=None):
    call = {"target": target, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"type": "ZRButtonScale", "scale": 1.1, "BtnAudio": "Audio/click", "onClick": [call]}


def camera(color):
    return {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographic": True, "backgroundColor": color}]}


def canvas(oid, name, extra, children):
    return {"id": oid, "name": name, "rect": {}, "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ref(1, "Camera")},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
        {"type": "ZRCanvasMatch"}, {"type": "GraphicRaycaster"}] + list(extra), "children": list(children)}


def title(name, pos, texts, size=64, width=760):
    return obj(name, rect(pos, (width + 120, 190)), [image("UI/title_ribbon")], [
        obj(name + "Txt", rect((0, 14), (width, 110)), [text(size, CREAM), lang(*texts)])])


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- the achievement pop-up ------------------------------------------------------------------

def achievement_layout():
    img, caption = 4, 5
    card = obj("AchievementCard", rect((0, 0), (200, 250), anchor=(1, 0.72), pivot=(0, 0.5)),
               [image("Achievement/card_frame"),
                {"type": "AchievementCard", "m_Img": ref(img, "Image")}], [
        obj("AchievementCardImg", rect((-14, 27), (124, 124)), [image("Achievement/ach_locked", ray=True, preserve=True)], oid=img),
        obj("AchievementCardTxt", rect((-10, -71), (136, 50)),
            [text(30), lang("新成就！", "新成就！", "実績！", "업적!", "New!")], oid=caption)], oid=3)
    write("Resources/AchievementLayout.prefab.json",
          obj("AchievementLayout", rect(stretch=True), [], [card], oid=1))


# ---- the level select: card select and list select -------------------------------------------

PAGE_SLOTS = [(-310, 225), (0, 225), (310, 225), (-155, -225), (155, -225)]
CARD = (280, 373)
PAGER_Y = 60


def bookmark(number):
    mid, card, num, passed, info = nid(), nid(), nid(), nid(), nid()
    items = []
    children = []
    for k in range(2):
        it, pic, none = nid(), nid(), nid()
        items.append(ref(it, "AchievementItem"))
        children.append(obj("Badge%d" % k, rect((42 + 58 * k, -143), (54, 54)),
                            [{"type": "AchievementItem", "m_Img": ref(pic, "Image"), "m_Pic": ref(pic), "m_None": ref(none)}], [
            obj("Pic", rect(stretch=True), [image(preserve=True)], active=False, oid=pic),
            obj("None", rect(stretch=True), [image("Achievement/ach_locked", preserve=True)], oid=none)], oid=it))
    return obj("Bookmark%d" % number, rect(size=CARD),
               [{"type": "Bookmark", "m_Image": ref(card, "Image"), "m_Listener": ref(card, "ZREventTriggerListener"),
                 "m_NumTxt": ref(num, "Text"), "pass": ref(passed, "Image")}], [
        obj("Card", rect(stretch=True), [image("CardSelect/card_blank", ray=True), {"type": "ZRImageGray"},
                                         {"type": "ZREventTriggerListener"}], oid=card),
        obj("Num", rect((-95, -137), (60, 60)), [text(34, INK, txt=str(number))], oid=num),
        obj("Info", rect(stretch=True), [{"type": "LevelInfoBox", "m_AchievementItems": items, "m_Pass": ref(passed)}],
            children),
        obj("Pass", rect((110, 160), (110, 110)), [image("CardSelect/pass_stamp")], active=False, oid=passed)], oid=mid)


def card_select():
    pager, left, right, dots, guide = 10, 20, 21, 30, 40
    pages = []
    n = 1
    for p in range(7):
        slots = []
        for s, pos in enumerate(PAGE_SLOTS):
            b = bookmark(n)
            b["rect"]["anchoredPosition"] = list(pos)
            slots.append(b)
            n += 1
        board = obj("Board", rect((0, 0), (1000, 960)), [image("CardSelect/page_board")])
        pages.append(obj("Page%d" % p, rect(size=(1000, 960)), [], [
            obj("list", rect(stretch=True), [], [board] + slots)]))
    dot_children = [obj("Dot%d" % i, rect((-180 + 60 * i, 0), (30, 30)), [image("UI/dot_normal")]) for i in range(7)]
    g0, g1, g2, g3 = nid(), nid(), nid(), nid()
    first = PAGE_SLOTS[0]
    # The mask's own transparent image takes every tap from the moment it shows, so nothing
    # behind it can be started while the guide grows in.
    guide_obj = obj("GuideMask", rect(stretch=True), [image(ray=True, color="#00000000")], [
        obj("GuideBlock", rect(stretch=True), [image(ray=True, color="#00000000")], oid=g0),
        obj("GuideDark", rect(stretch=True), [image(color="#00000000")], oid=g1),
        obj("GuidePointer", rect((first[0], first[1] + PAGER_Y), (10, 10)), [], [
            obj("GuideHand", rect((90, -200), (160, 160)), [image("UI/guide_hand")]),
            obj("GuideTip", rect((200, -330), (560, 110)), [image("UI/pill_link")], [
                obj("GuideTipTxt", rect((0, 3), (520, 80)), [text(36), lang("点这里开始第一关！", "點這裏開始第一關！",
                    "ここをタップしてスタート！", "여기를 눌러 첫 레벨 시작!", "Tap here for the first level!")])])],
            active=False, oid=g2),
        obj("GuideStart", rect((first[0], first[1] + PAGER_Y), CARD),
            [image("LevelCard/card_s1", ray=True), {"type": "Button"}], oid=g3)], active=False, oid=guide)
    for o in guide_obj["children"]:
        if o["id"] in (g0, g3):
            o["transform_scale"] = True
    root = obj("CardSelect", rect(stretch=True), [
        {"type": "CardStageScene", "father": ref(pager), "leftbutton": ref(left, "Button"), "rightbutton": ref(right, "Button"),
         "points": ref(dots), "po1": "UI/dot_normal", "po2": "UI/dot_current", "GuideMask": ref(guide)}], [
        obj("Background", rect(stretch=True), [image("LevelSelect/select_bg")]),
        title("CardTitle", (0, 760), ("选择关卡", "選擇關卡", "レベルを選ぶ", "레벨 선택", "Choose a level")),
        obj("Pager", rect((0, PAGER_Y), (1080, 1000)),
            [image(ray=True, color="#FFFFFF00"),
             {"type": "GKScroolPanel", "content": ref(pager, "RectTransform"), "Distance": [80, 0], "ChildSize": [1000, 960]}],
            pages, oid=pager),
        obj("Points", rect((0, -530), (420, 40)), [], dot_children, oid=dots),
        obj("LeftBtn", rect((-380, -530), (150, 150)), [image("UI/btn_left", ray=True), {"type": "Button"}], oid=left),
        obj("RightBtn", rect((380, -530), (150, 150)), [image("UI/btn_right", ray=True), {"type": "Button"}], oid=right),
        obj("CardHomeBtn", rect((150, 150), (180, 180), anchor=(0, 0)), [image("UI/btn_home", ray=True),
                                                                            button(ref(5, "CardStageScene"), "ClickHome")]),
        obj("CardAchiBtn", rect((-150, 150), (180, 180), anchor=(1, 0)), [image("UI/btn_trophy", ray=True),
                                                                             button(ref(5, "CardStageScene"), "ClickAchi")]),
        guide_obj], active=False, oid=5)
    return root


def scale_zero(o):
    # Guide parts that grow in start at scale 0.
    if o.pop("transform_scale", False):
        o["rect"]["scale"] = [0, 0, 1]
    for c in o.get("children", []):
        scale_zero(c)


def list_select():
    return obj("ListSelect", rect(stretch=True),
               [{"type": "StageScene", "m_ItemTemplate": "NumStageItem", "m_Box": ref(62, "RectTransform")}], [
        obj("Background", rect(stretch=True), [image("LevelSelect/select_bg")]),
        obj("Logo", rect((0, 690), (720, 300)), [image("Welcome/title_logo")]),
        obj("StageScroll", rect((0, -60), (960, 1240)),
            [image(ray=True, color="#FFFFFF00"), {"type": "RectMask2D"},
             {"type": "ScrollRect", "content": ref(62, "RectTransform"), "horizontal": False, "vertical": True,
              "movementType": "Elastic"}], [
            obj("StageBox", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1240]},
                [{"type": "GridLayoutGroup", "padding": {"top": 60, "bottom": 60}, "childAlignment": "UpperCenter",
                  "cellSize": [240, 240], "spacing": [60, 60], "constraint": "FixedColumnCount", "constraintCount": 3}],
                oid=62)]),
        obj("StageHomeBtn", rect((150, 150), (180, 180), anchor=(0, 0)),
            [image("UI/btn_home", ray=True), button(ref(60, "StageScene"), "onClickHome")])], active=False, oid=60)


def stage_scene():
    card = card_select()
    scale_zero(card)
    choice = {"type": "QNLevelSelectChoice", "m_Style": "card", "m_Card": ref(5), "m_List": ref(60)}
    write("Scenes/StageScene.scene.json", {"objects": [
        camera("#5FC4BCFF"), canvas(2, "StageCanvas", [choice], [card, list_select()])]})


# ---- the title ---------------------------------------------------------------------------------

AGREEMENT = (
    "用户协议\n\n《Quillon》是一款离线益智游戏。你可以免费游玩全部关卡。游戏中会显示广告，观看奖励视频可解锁提示和答案。请勿以违法方式使用本游戏，或破解、修改游戏文件。游戏按现状提供，我们会尽力修复问题，但不保证完全没有错误。继续游玩即表示你同意本协议。",
    "用戶協議\n\n《Quillon》是一款離線益智遊戲。你可以免費遊玩全部關卡。遊戲中會顯示廣告，觀看獎勵影片可解鎖提示和答案。請勿以違法方式使用本遊戲，或破解、修改遊戲檔案。遊戲按現狀提供，我們會盡力修復問題，但不保證完全沒有錯誤。繼續遊玩即表示你同意本協議。",
    "利用規約\n\n「Quillon」はオフラインで遊べるパズルゲームです。すべてのレベルを無料で遊べます。ゲーム内には広告が表示され、リワード動画を見るとヒントと答えが解放されます。法律に反する使い方や、ゲームファイルの解析・改変はしないでください。ゲームは現状のまま提供されます。不具合はできる限り直しますが、まったくないことは保証しません。遊び続けることで、この規約に同意したものとみなします。",
    "이용 약관\n\n'Quillon'은 오프라인 퍼즐 게임입니다. 모든 레벨을 무료로 즐길 수 있습니다. 게임에는 광고가 표시되며, 보상형 동영상을 보면 힌트와 정답이 열립니다. 불법적인 방법으로 게임을 이용하거나 게임 파일을 분석·변조하지 마세요. 게임은 있는 그대로 제공됩니다. 문제는 최대한 고치지만 오류가 전혀 없다고 보장하지는 않습니다. 계속 플레이하면 이 약관에 동의한 것으로 봅니다.",
    "User agreement\n\nQuillon is an offline puzzle game. Every level is free to play. The game shows ads, and watching a reward video unlocks hints and answers. Do not use the game unlawfully, and do not take apart or alter its files. The game is provided as it is: we fix problems as best we can but cannot promise it is free of faults. By playing on you accept this agreement.")
PRIVACY = (
    "隐私政策\n\n你的游戏进度只保存在本设备上，我们不会收集你的姓名、联系方式或位置。广告服务和统计服务可能会使用设备的广告标识符来展示广告和统计游戏的使用情况。你可以在系统设置中重置或限制广告标识符。卸载游戏会删除所有进度。",
    "私隱政策\n\n你的遊戲進度只儲存在本裝置上，我們不會收集你的姓名、聯絡方式或位置。廣告服務和統計服務可能會使用裝置的廣告識別碼來展示廣告和統計遊戲的使用情況。你可以在系統設定中重設或限制廣告識別碼。解除安裝遊戲會刪除所有進度。",
    "プライバシーポリシー\n\nゲームの進行状況はこの端末の中だけに保存されます。名前、連絡先、位置情報は集めません。広告サービスと統計サービスは、広告の表示と利用状況の集計のために端末の広告IDを使うことがあります。広告IDは端末の設定でリセットまたは制限できます。ゲームを削除すると進行状況もすべて消えます。",
    "개인정보 처리방침\n\n게임 진행 상황은 이 기기에만 저장되며, 이름, 연락처, 위치는 수집하지 않습니다. 광고 서비스와 통계 서비스는 광고를 보여 주고 이용 현황을 집계하기 위해 기기의 광고 식별자를 사용할 수 있습니다. 광고 식별자는 기기 설정에서 재설정하거나 제한할 수 있습니다. 게임을 삭제하면 모든 진행 상황이 지워집니다.",
    "Privacy policy\n\nYour progress is stored on this device only. We do not collect your name, contact details or location. The ad and statistics services may use the device's advertising identifier to show ads and to count how the game is used. You can reset or limit that identifier in the system settings. Removing the game deletes all progress.")


def welcome():
    box, yhyx, yszc, toggle, more = 20, 21, 22, 9, 30
    W = ref(2, "Welcome")
    B = ref(box, "YhxyCtrlCom")

    def doc(name, texts, oid):
        heads = [t.split("\n\n", 1)[0] for t in texts]
        bodies = [t.split("\n\n", 1)[1] for t in texts]
        return obj(name, rect(stretch=True), [], [
            obj(name + "Title", rect((0, 485), (640, 110)), [text(52), lang(*heads)]),
            obj(name + "Txt", rect((0, -90), (760, 860)), [text(36, INK, "UpperLeft"), lang(*bodies)])], oid=oid)

    yhxy = obj("YhxyBox", rect(stretch=True), [image(ray=True, color="#3D3A4BB3"),
                                              {"type": "YhxyCtrlCom", "yhyx_root": ref(yhyx), "yszc_root": ref(yszc)}], [
        obj("YhxyPanel", rect((0, 0), (900, 1200)), [image("UI/panel_bg", ray=True)], [
            doc("YhxyAgreement", AGREEMENT, yhyx), doc("YhxyPrivacy", PRIVACY, yszc),
            obj("YhxyCloseBtn", rect((390, 560), (130, 130)), [image("UI/btn_close", ray=True), button(B, "HideFunc")])])],
        active=False, oid=box)
    moregames = obj("MoreGameBox", rect((-150, 150), (180, 180), anchor=(1, 0)),
                    [image("UI/btn_more", ray=True), {"type": "MoreGameBox"},
                     button(ref(more, "MoreGameBox"), "ClickRate", "https://quillon.example/more-games")], oid=more)
    children = [
        obj("Background", rect(stretch=True), [image("Welcome/welcome_bg")]),
        obj("Logo", rect((0, 540), (960, 400)), [image("Welcome/title_logo")]),
        obj("StartButton", rect((0, -20), (320, 320)), [image("UI/btn_play", ray=True), button(W, "ClickStart")]),
        obj("SoundToggle", rect((150, 150), (180, 180), anchor=(0, 0)),
            [image("UI/btn_sound_on", ray=True),
             {"type": "ZRButtonToggle", "m_disableSp": "UI/btn_sound_off", "BtnAudio": "Audio/click",
              "onClick": [{"target": W, "method": "onClickSound"}]}], oid=toggle),
        obj("IntroBtn", rect((0, 150), (180, 180), anchor=(0.5, 0)), [image("UI/btn_replay", ray=True), button(W, "ClickOpen")]),
        moregames,
        # The channel table's row 1 makes this a "rate us" button with the channel's own page.
        obj("RateBtn", rect((150, -150), (180, 180), anchor=(0, 1)),
            [image("UI/btn_rate", ray=True), {"type": "Button"}, {"type": "ChannelLink", "ID": 1}]),
        obj("OppoMoreBtn", rect((-150, -150), (180, 180), anchor=(1, 1)), [image("UI/btn_more", ray=True), button(W, "ClickOppoMore")],
            active=False),
        obj("AgreementLink", rect((-170, 320), (320, 86), anchor=(0.5, 0)), [image("UI/pill_link", ray=True), button(B, "ShowYhxy", True)], [
            obj("AgreementLinkTxt", rect((0, 3), (290, 64)), [text(30), lang("用户协议", "用戶協議", "利用規約", "이용 약관", "Agreement")])]),
        obj("PrivacyLink", rect((170, 320), (320, 86), anchor=(0.5, 0)), [image("UI/pill_link", ray=True), button(B, "ShowYhxy", False)], [
            obj("PrivacyLinkTxt", rect((0, 3), (290, 64)), [text(30), lang("隐私政策", "私隱政策", "プライバシー", "개인정보 보호", "Privacy")])]),
        yhxy]
    write("Scenes/Welcome.scene.json", {"objects": [
        camera("#8FD3F4FF"), canvas(2, "WelcomeCanvas", [{"type": "Welcome", "m_SoundToggle": ref(toggle, "ZRButtonToggle")}], children)]})


# ---- the achievements screens ------------------------------------------------------------------

BACK_TEXTS = ("成就", "成就", "実績", "업적", "Achievements")


def achievement_templates():
    pic, none, name = 3, 4, 5
    write("Resources/Achievement/AchievementItem.prefab.json",
          obj("AchievementItem", rect(size=(260, 290)),
              [image("Achievement/cell_frame"),
               {"type": "AchievementItem", "m_Img": ref(pic, "Image"), "m_Pic": ref(pic), "m_None": ref(none),
                "m_NameTxt": ref(name, "Text")}], [
        obj("Pic", rect((0, 44), (170, 170)), [image(preserve=True)], active=False, oid=pic),
        obj("None", rect((0, 44), (170, 170)), [image("Achievement/ach_locked", preserve=True)], oid=none),
        obj("Name", rect((0, -89), (208, 70)), [text(22)], oid=name)], oid=1))
    write("Resources/Achievement/AchievementPage.prefab.json",
          obj("AchievementPage", rect(size=(1000, 1320), anchor=(0, 0.5), pivot=(0, 0.5)), [image("Achievement/screen_board"),
              {"type": "GridLayoutGroup", "padding": {"top": 50, "left": 50, "right": 50, "bottom": 50},
               "childAlignment": "UpperCenter", "cellSize": [260, 290], "spacing": [40, 14],
               "constraint": "FixedColumnCount", "constraintCount": 3}], oid=1))
    # The recycled pages' page: six cells of (picture, lock cover, caption).
    cells, kids = [], []
    for i in range(6):
        cid = 10 + i
        cells.append(ref(cid, "GKCell"))
        kids.append(obj("Cell%d" % i, rect(((i % 3 - 1) * 300, 300 - (i // 3) * 380), (260, 300)),
                        [image("Achievement/cell_frame"), {"type": "GKCell"}], [
            obj("Img", rect((0, 44), (170, 170)), [image(preserve=True)]),
            obj("Lock", rect((0, 44), (170, 170)), [image("Achievement/ach_locked", preserve=True)]),
            obj("Caption", rect((0, -94), (204, 66)), [text(30)])], oid=cid))
    write("Resources/Achievement/GKPage.prefab.json",
          obj("GKPage", rect(size=(1000, 1000)), [image("Achievement/screen_board"), {"type": "GKPage", "cells": cells}], kids, oid=1))
    write("Resources/prefabs/img_main.prefab.json",
          obj("img_main", rect(size=(220, 220)), [image(preserve=True)], [
              obj("Lock", rect(stretch=True), [image("Achievement/ach_locked", preserve=True)])], oid=1))
    write("Resources/prefabs/img_null.prefab.json", obj("img_null", rect(size=(220, 220)), [], oid=1))


def back_button(target, method):
    return obj("AchBackBtn", rect((150, 150), (180, 180), anchor=(0, 0)), [image("UI/btn_back", ray=True), button(target, method)])


def achievement_scene():
    view, content, indicator, pre, nxt = 10, 11, 12, 13, 14
    S = ref(2, "AchievementScene")
    V = ref(view, "ZRPageView")
    children = [
        obj("Background", rect(stretch=True), [image("LevelSelect/select_bg")]),
        title("AchTitle", (0, 800), BACK_TEXTS),
        obj("AchPageView", rect((0, 20), (1000, 1320)),
            [image(ray=True, color="#FFFFFF00"), {"type": "RectMask2D"},
             {"type": "ZRPageView", "content": ref(content, "RectTransform"), "horizontal": True, "vertical": False,
              "pageIndicator": ref(indicator, "ZRPageIndicator"), "autoInit": False}], [
            obj("AchPages", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [1000, 1320]},
                [], oid=content)], oid=view),
        obj("AchDots", rect((0, -700), (600, 40)),
            [{"type": "ZRPageIndicator", "defaultState": "UI/dot_normal", "selectedState": "UI/dot_current", "space": 24}],
            oid=indicator),
        obj("AchPreBtn", rect((-380, -700), (150, 150)), [image("UI/btn_left", ray=True), button(V, "PrevPage")], oid=pre),
        obj("AchNextBtn", rect((380, -700), (150, 150)), [image("UI/btn_right", ray=True), button(V, "NextPage")], oid=nxt),
        back_button(S, "ClickBack")]
    scene = {"type": "AchievementScene", "m_PageTemplate": "Achievement/AchievementPage",
             "m_ItemTemplate": "Achievement/AchievementItem", "m_PageView": V,
             "m_PreBtn": ref(pre, "ZRButtonScale"), "m_NextBtn": ref(nxt, "ZRButtonScale"), "m_Num": 12}
    write("Scenes/AchievementScene.scene.json", {"objects": [camera("#5FC4BCFF"), canvas(2, "AchCanvas", [scene], children)]})


def recycled_scene():
    panel, left, right, dots = 10, 13, 14, 15
    S = ref(2, "GKachievementScene")
    children = [
        obj("Background", rect(stretch=True), [image("LevelSelect/select_bg")]),
        title("AchTitle", (0, 800), BACK_TEXTS),
        obj("GKPanel", rect((0, 40), (1080, 1000)),
            [image(ray=True, color="#FFFFFF00"),
             {"type": "GKScroolPanel", "content": ref(panel, "RectTransform"), "Distance": [80, 0], "ChildSize": [1000, 1000]}],
            oid=panel),
        obj("GKDots", rect((0, -600), (1020, 40)), [],
            [obj("Dot%d" % i, rect((-480 + 60 * i, 0), (26, 26)), [image("UI/dot_normal")]) for i in range(17)], oid=dots),
        obj("GKLeftBtn", rect((-380, -740), (150, 150)), [image("UI/btn_left", ray=True), {"type": "Button"}], oid=left),
        obj("GKRightBtn", rect((380, -740), (150, 150)), [image("UI/btn_right", ray=True), {"type": "Button"}], oid=right),
        back_button(S, "ClickReturn")]
    scene = {"type": "GKachievementScene", "page": "Achievement/GKPage", "content": ref(panel, "RectTransform"),
             "script": ref(panel, "GKScroolPanel"), "leftbutton": ref(left, "Button"), "rightbutton": ref(right, "Button"),
             "po1": "UI/dot_normal", "po2": "UI/dot_current", "points": ref(dots)}
    write("Scenes/AchievementRecycledScene.scene.json",
          {"objects": [camera("#5FC4BCFF"), canvas(2, "AchCanvas", [scene], children)]})


def grouped_scene():
    children = [
        obj("Background", rect(stretch=True), [image("LevelSelect/select_bg")]),
        title("AchTitle", (0, 800), BACK_TEXTS),
        obj("GroupedBoard", rect((0, 20), (1000, 1320)), [image("Achievement/screen_board")], [
            obj("GroupedGrid", rect(stretch=True),
                [{"type": "GridLayoutGroup", "padding": {"top": 60, "left": 60, "right": 60, "bottom": 60},
                  "childAlignment": "UpperCenter", "cellSize": [220, 220], "spacing": [60, 40],
                  "constraint": "FixedColumnCount", "constraintCount": 3},
                 {"type": "GKrefreshPanel"}])]),
        obj("AchBackBtn", rect((150, 150), (180, 180), anchor=(0, 0)),
            [image("UI/btn_back", ray=True), {"type": "QNSceneLink", "m_SceneName": "StageScene"},
             {"type": "ZRButtonScale", "scale": 1.1, "BtnAudio": "Audio/click",
              "onClick": [{"target": ref(40, "QNSceneLink"), "method": "LoadScene"}]}], oid=40)]
    write("Scenes/AchievementGroupedScene.scene.json",
          {"objects": [camera("#5FC4BCFF"), canvas(2, "AchCanvas", [], children)]})


if __name__ == "__main__":
    achievement_layout()
    stage_scene()
    welcome()
    achievement_templates()
    achievement_scene()
    recycled_scene()
    grouped_scene()

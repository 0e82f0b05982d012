package com.zarn.zrpluginsdk;

// The ad object InitAds answers. An id "throw" makes every call raise.
public final class FakeAds {
    private static void note(String call, String id) {
        Calls.record("FakeAds." + call + "(String " + id + ")");
        if (id.equals("throw")) throw new IllegalStateException("refused: " + call);
    }

    public void Create(String id) { note("Create", id); }
    public void LoadAds(String id) { note("LoadAds", id); }
    public void ShowAds(String id) { note("ShowAds", id); }
    public void HideAds(String id) { note("HideAds", id); }
    public boolean AdsIsReady(String id) { note("AdsIsReady", id); return id.startsWith("ready"); }
    public void ForceUpdatePosition(String id, int x, int y) {
        Calls.record("FakeAds.ForceUpdatePosition(String " + id + ", int " + x + ", int " + y + ")");
    }
    public void Destory(String id) { note("Destory", id); }
    public boolean IsPermission(String id) { note("IsPermission", id); return !id.startsWith("denied"); }
}

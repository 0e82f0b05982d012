package com.zarn.zrpluginsdk;

// Test double of the SDK's entry class: static calls, recorded, answering objects that
// record the instance calls. fire() plays ad callbacks on a thread of its own.
public final class ZRPluginSDK {
    public static String channel = "googleplay";
    private static ZRADSListener listener;

    public static Object InitAds(String cfg, float scaleFactor, ZRADSListener l) {
        Calls.record("ZRPluginSDK.InitAds(String " + cfg + ", float " + scaleFactor + ", "
                + l.getClass().getName() + ")");
        listener = l;
        return new FakeAds();
    }

    public static Object InitAnalysis(String cfg) {
        Calls.record("ZRPluginSDK.InitAnalysis(" + Calls.describe(cfg) + ")");
        return new FakeAnalysis();
    }

    public static Object InitOtherSDK(String cfg) {
        Calls.record("ZRPluginSDK.InitOtherSDK(" + Calls.describe(cfg) + ")");
        return new FakeOther();
    }

    public static void ExiteGame() { Calls.record("ZRPluginSDK.ExiteGame()"); }

    public static String GetChannelName() {
        Calls.record("ZRPluginSDK.GetChannelName()");
        return channel;
    }

    // "id:event" items separated by commas ("rewardedvideo:rewarded=complete"), delivered in
    // order from one new thread; answers once that thread has finished.
    public static void fire(String script) throws InterruptedException {
        final ZRADSListener l = listener;
        Thread sdk = new Thread(() -> {
            for (String item : script.split(",")) {
                String[] parts = item.split(":");
                String id = parts[0];
                String event = parts[1];
                if (event.equals("loaded")) l.onAdLoaded(id);
                else if (event.equals("failed")) l.onAdFailedToLoad(id, "no fill");
                else if (event.equals("started")) l.onAdStarted(id);
                else if (event.equals("opened")) l.onAdOpened(id);
                else if (event.equals("closed")) l.onAdClosed(id);
                else if (event.equals("left")) l.onAdLeftApplication(id);
                else if (event.equals("completed")) l.onAdCompleted(id);
                else if (event.startsWith("rewarded=")) l.onAdRewarded(id, event.substring(9), 1.0f);
            }
        }, "ad-sdk");
        sdk.start();
        sdk.join();
    }
}

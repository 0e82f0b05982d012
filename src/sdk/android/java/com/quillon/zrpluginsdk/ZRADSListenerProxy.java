package com.quillon.zrpluginsdk;

import com.zarn.zrpluginsdk.ZRADSListener;

// The game's receiver of the ad SDK's callbacks. Each call goes straight to native code, on the
// thread the SDK calls from; the native side moves it to the game's frame loop. The natives are
// registered by the game when its SDK system starts.
public final class ZRADSListenerProxy implements ZRADSListener {
    @Override public native void onAdLoaded(String adsID);
    @Override public native void onAdFailedToLoad(String adsID, String errorReason);
    @Override public native void onAdStarted(String adsID);
    @Override public native void onAdOpened(String adsID);
    @Override public native void onAdClosed(String adsID);
    @Override public native void onAdLeftApplication(String adsID);
    @Override public native void onAdRewarded(String adsID, String type, float amount);
    @Override public native void onAdCompleted(String adsID);
}

package com.zarn.zrpluginsdk;

// The object InitOtherSDK answers.
public final class FakeOther {
    public void CustomMethod(String sdk, String method) {
        Calls.record("FakeOther.CustomMethod(String " + sdk + ", String " + method + ")");
    }
}

package com.zarn.zrpluginsdk;

import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;

// The analytics object InitAnalysis answers.
public final class FakeAnalysis {
    public void CustomEvent(String id, HashMap<Object, Object> parameters) {
        String map = "null";
        if (parameters != null) {
            StringBuilder b = new StringBuilder("HashMap{");
            for (Map.Entry<String, Object> e : sorted(parameters).entrySet()) {
                if (b.length() > 8) b.append(", ");
                b.append(e.getKey()).append('=').append(Calls.describe(e.getValue()));
            }
            map = b.append('}').toString();
        }
        Calls.record("FakeAnalysis.CustomEvent(String " + id + ", " + map + ")");
    }

    private static TreeMap<String, Object> sorted(HashMap<Object, Object> m) {
        TreeMap<String, Object> t = new TreeMap<>();
        for (Map.Entry<Object, Object> e : m.entrySet()) t.put(Calls.describe(e.getKey()), e.getValue());
        return t;
    }

    public void onBegin(String mission) { Calls.record("FakeAnalysis.onBegin(String " + mission + ")"); }
    public void onCompleted(String mission) { Calls.record("FakeAnalysis.onCompleted(String " + mission + ")"); }
    public void onFaild(String mission, String cause) {
        Calls.record("FakeAnalysis.onFaild(String " + mission + ", String " + cause + ")");
    }
}

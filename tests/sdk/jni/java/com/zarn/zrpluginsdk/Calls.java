package com.zarn.zrpluginsdk;

import java.util.ArrayList;
import java.util.List;

// Every call the doubles receive, one line each with its argument types and values.
public final class Calls {
    private static final List<String> lines = new ArrayList<>();

    static synchronized void record(String line) { lines.add(line); }

    static String describe(Object value) {
        if (value == null) return "null";
        return value.getClass().getSimpleName() + " " + value;
    }

    // The lines so far, joined by newlines, and forgets them.
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }
}

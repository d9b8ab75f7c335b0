// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.util.Locale;

/**
 * The addresses an applet may have opened on the desktop: web pages, and
 * mail to someone with at most a subject, never an attachment or other header.
 * Both sides of the sandbox check them: the player before it asks, and the
 * launcher's opener before it hands them to the desktop.
 */
final class OpenedAddress {
    private OpenedAddress() {
    }

    /** An address is asked for in one line, so none holds a control character. */
    static boolean isAllowed(String address) {
        if (address.chars().anyMatch(c -> c < ' ' || c == 0x7f)) {
            return false;
        }
        final String lower = address.toLowerCase(Locale.ROOT);
        if (lower.startsWith("http://") || lower.startsWith("https://")) {
            return true;
        }
        return lower.startsWith("mailto:") && isPlainMail(address.substring("mailto:".length()));
    }

    private static boolean isPlainMail(String mail) {
        final int query = mail.indexOf('?');
        final String to = PercentEncoding.decoded(query < 0 ? mail : mail.substring(0, query));
        if (to.chars().anyMatch(c -> c < ' ' || c == 0x7f || "?&#".indexOf(c) >= 0)) {
            return false;
        }
        if (query < 0) {
            return true;
        }
        for (String field : mail.substring(query + 1).split("&", -1)) {
            final int equals = field.indexOf('=');
            final String name = PercentEncoding.decoded(equals < 0 ? field : field.substring(0, equals));
            if (!name.strip().toLowerCase(Locale.ROOT).equals("subject")) {
                return false;
            }
        }
        return true;
    }

    static String refusal(String address) {
        return "not opening " + address + ": only http, https and mailto addresses with at most a subject are opened";
    }
}

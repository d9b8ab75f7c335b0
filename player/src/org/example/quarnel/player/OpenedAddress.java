// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.util.Locale;

/**
 * The addresses an applet may have opened on the desktop: web pages, and
 * mail to someone with at most a subject, never an attachment or other header.
 */
final class OpenedAddress {
    private OpenedAddress() {
    }

    static boolean isAllowed(String address) {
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

}

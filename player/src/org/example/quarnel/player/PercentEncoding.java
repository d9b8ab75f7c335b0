// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;

/** Addresses as applets build them: partly percent-encoded, partly as typed. */
final class PercentEncoding {
    private PercentEncoding() {
    }

    /** Every %XX decoded as UTF-8; a per cent sign not followed by two hex digits stays as it is. */
    static String decoded(String text) {
        final byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        final ByteArrayOutputStream decoded = new ByteArrayOutputStream(bytes.length);
        for (int i = 0; i < bytes.length; i++) {
            final int high = i + 2 < bytes.length ? Character.digit(bytes[i + 1], 16) : -1;
            final int low = i + 2 < bytes.length ? Character.digit(bytes[i + 2], 16) : -1;
            if (bytes[i] == '%' && high >= 0 && low >= 0) {
                decoded.write(high * 16 + low);
                i += 2;
            } else {
                decoded.write(bytes[i]);
            }
        }
        return decoded.toString(StandardCharsets.UTF_8);
    }
}

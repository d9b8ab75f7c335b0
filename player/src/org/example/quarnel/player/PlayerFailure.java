// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

/** A reason the page cannot be played, told to the user in one line. */
final class PlayerFailure extends Exception {
    private static final long serialVersionUID = 1L;

    PlayerFailure(String message) {
        super(message);
    }
}

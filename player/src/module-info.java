// SPDX-License-Identifier: GPL-3.0-or-later
/**
 * The player, a module that exports and opens nothing: the applet, loaded
 * into a module of its own, reaches the player only through the applet
 * interfaces, never its private fields through reflection.
 */
module org.example.quarnel.player {
    requires java.desktop;
    requires org.jsoup;
}

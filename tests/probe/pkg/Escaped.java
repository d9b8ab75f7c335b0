// SPDX-License-Identifier: GPL-3.0-or-later
package pkg;

import java.applet.Applet;

/**
 * An applet kept outside the page's folder: if the player ever runs it, its
 * init writes "escaped" NUL "ran" NUL to the standard output.
 */
public class Escaped extends Applet {
    private static final long serialVersionUID = 1L;

    @Override
    public void init() {
        System.out.print("escaped\0ran\0");
        System.out.flush();
        System.exit(0);
    }
}

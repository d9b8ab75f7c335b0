// SPDX-License-Identifier: GPL-3.0-or-later
package pkg;

import java.applet.Applet;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * An applet kept outside the page's folder: if the player ever runs it, its
 * init writes "escaped" to the file named by QUARNEL_PROBE_OUTPUT.
 */
public class Escaped extends Applet {
    private static final long serialVersionUID = 1L;

    @Override
    public void init() {
        final String output = System.getenv("QUARNEL_PROBE_OUTPUT");
        if (output != null) {
            try {
                Files.write(Paths.get(output), "escaped\0ran\0".getBytes("UTF-8"));
            } catch (IOException e) {
                System.err.println("probe: " + e);
            }
        }
        System.exit(0);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/**
 * Opens the addresses the applet asks for with the desktop's xdg-open, which
 * the sandbox does not reach. Inside, the player writes each address as one
 * line to its descriptor 3; outside, the launcher reads the lines and runs
 * this class's main for each, which checks the address again, since the
 * applet may write to the descriptor itself.
 */
public final class DesktopOpener {
    private static final Path REQUESTS = Path.of("/proc/self/fd/3");

    private DesktopOpener() {
    }

    /** Outside the sandbox: quarnel-player's launcher runs it with one address. */
    public static void main(String[] arguments) {
        final String address = arguments.length == 1 ? arguments[0] : "";
        if (!OpenedAddress.isAllowed(address)) {
            Player.warn(OpenedAddress.refusal(address));
            return;
        }
        try {
            new ProcessBuilder("xdg-open", address)
                    .redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")))
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
        } catch (IOException e) {
            Player.warn("cannot open " + address + ": " + e.getMessage());
        }
    }

    /**
     * Inside the sandbox: hands one address to the launcher. Started by other
     * means, the player may hold any file on descriptor 3, and writes to none.
     */
    static synchronized void ask(String address) throws IOException {
        if (!Files.readSymbolicLink(REQUESTS).toString().startsWith("pipe:")) {
            throw new IOException("the player was started without its launcher's opener");
        }
        try (OutputStream requests = Files.newOutputStream(REQUESTS, StandardOpenOption.WRITE)) {
            requests.write((address + "\n").getBytes(StandardCharsets.UTF_8));
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
import java.awt.EventQueue;
import java.awt.Frame;

/** The baseline of the player's start: an AWT window of a size, shown, then the end. */
public final class PlainWindow {
    private PlainWindow() {
    }

    public static void main(String[] arguments) throws Exception {
        final int width = Integer.parseInt(arguments[0]);
        final int height = Integer.parseInt(arguments[1]);
        EventQueue.invokeAndWait(() -> {
            final Frame window = new Frame("Plain");
            window.setSize(width, height);
            window.setVisible(true);
        });
        System.exit(0);
    }
}

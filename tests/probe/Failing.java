// SPDX-License-Identifier: GPL-3.0-or-later
import java.applet.Applet;
import java.awt.Graphics;

/**
 * An applet that fails with an exception of two lines where its parameter
 * "where" says: in its init, in a thread of its own, or in its paint.
 */
public class Failing extends Applet {
    private static final long serialVersionUID = 1L;

    @Override
    public void init() {
        final String where = getParameter("where");
        if ("init".equals(where)) {
            throw failure();
        }
        if ("thread".equals(where)) {
            new Thread(() -> {
                throw failure();
            }).start();
        }
    }

    @Override
    public void paint(Graphics graphics) {
        if ("paint".equals(getParameter("where"))) {
            throw failure();
        }
    }

    private static IllegalStateException failure() {
        return new IllegalStateException("broken\nslide");
    }
}

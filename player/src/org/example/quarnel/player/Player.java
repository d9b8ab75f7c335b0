// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.applet.Applet;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.lang.reflect.InvocationTargetException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Plays the applet of a page in a window of its own: quarnel-player PAGE.
 * It reads the page as a browser does, loads the applet's class from the
 * page's folder and runs nothing else from the page.
 */
@SuppressWarnings("removal")
public final class Player {
    private Player() {
    }

    public static void main(String[] arguments) {
        if (arguments.length != 1 || arguments[0].equals("--help")) {
            System.err.println("usage: quarnel-player PAGE");
            System.exit(2);
        }
        try {
            play(AppletPage.read(arguments[0]));
        } catch (PlayerFailure failure) {
            System.err.println("quarnel-player: " + failure.getMessage());
            System.exit(1);
        }
    }

    private static void play(AppletPage page) throws PlayerFailure {
        if (GraphicsEnvironment.isHeadless()) {
            throw new PlayerFailure("no display available; start it inside a desktop session");
        }
        final Applet applet = loadApplet(page);
        final Frame window = new Frame(page.title);
        final PageStub stub = new PageStub(page, window);
        stub.attach(applet);
        applet.setStub(stub);
        onEventThread(() -> {
            window.add(applet);
            window.addNotify();
            final Insets insets = window.getInsets();
            window.setSize(page.width + insets.left + insets.right, page.height + insets.top + insets.bottom);
            window.setLocationRelativeTo(null);
            window.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent event) {
                    stub.setActive(false);
                    applet.stop();
                    applet.destroy();
                    window.dispose();
                    System.exit(0);
                }
            });
            window.setVisible(true);
        });
        applet.init();
        applet.start();
        stub.setActive(true);
        onEventThread(window::validate);
    }

    private static Applet loadApplet(AppletPage page) throws PlayerFailure {
        final URL base;
        try {
            base = page.codeBase.toUri().toURL();
        } catch (MalformedURLException e) {
            throw new PlayerFailure("cannot use the folder " + page.codeBase + ": " + e.getMessage());
        }
        final URLClassLoader loader = new URLClassLoader(new URL[] {base}, Player.class.getClassLoader());
        final Class<?> loaded;
        try {
            loaded = Class.forName(page.className, false, loader);
        } catch (ClassNotFoundException | LinkageError e) {
            throw new PlayerFailure("class '" + page.className + "' not found in " + page.codeBase);
        }
        if (!Applet.class.isAssignableFrom(loaded)) {
            throw new PlayerFailure("class '" + page.className + "' in " + page.codeBase + " is not an applet");
        }
        try {
            return (Applet) loaded.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException | LinkageError e) {
            final Throwable cause = e instanceof InvocationTargetException ? e.getCause() : e;
            throw new PlayerFailure("class '" + page.className + "' cannot be started: " + cause);
        }
    }

    private static void onEventThread(Runnable step) {
        try {
            EventQueue.invokeAndWait(step);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (InvocationTargetException e) {
            throw new IllegalStateException(e.getCause());
        }
    }
}

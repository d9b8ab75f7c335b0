// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.applet.Applet;
import java.awt.AWTError;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.lang.reflect.InvocationTargetException;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;

/**
 * Plays the applet of a page in a window of its own: quarnel-player PAGE.
 * It reads the page as a browser does, loads the applet's class from the
 * page's folder and runs nothing else from the page. Every failure ends it
 * with one line on the standard error.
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
        Thread.setDefaultUncaughtExceptionHandler((thread, problem) -> fail(describe(problem)));
        try {
            // The toolkit and the window come up while the page is read and its class loaded.
            final FutureTask<Frame> window = new FutureTask<>(Player::openWindow);
            new Thread(window, "window").start();
            final AppletPage page = AppletPage.read(arguments[0]);
            final Class<?> appletClass = loadAppletClass(page);
            final Frame frame = opened(window);
            play(page, newApplet(page, appletClass), frame);
        } catch (PlayerFailure failure) {
            fail(failure.getMessage());
        } catch (RuntimeException | Error problem) {
            fail(describe(problem));
        }
    }

    /** Tells the user about something the applet asked for and did not get. */
    static void warn(String line) {
        System.err.println("quarnel-player: " + oneLine(line));
    }

    private static void fail(String line) {
        warn(line);
        Runtime.getRuntime().halt(1);
    }

    private static Frame openWindow() throws PlayerFailure, InvocationTargetException, InterruptedException {
        if (GraphicsEnvironment.isHeadless()) {
            throw new PlayerFailure("no display available; start it inside a desktop session");
        }
        final Frame[] window = new Frame[1];
        EventQueue.invokeAndWait(() -> {
            window[0] = new Frame();
            window[0].addNotify();
        });
        return window[0];
    }

    private static Frame opened(FutureTask<Frame> window) throws PlayerFailure {
        try {
            return window.get();
        } catch (InterruptedException e) {
            throw new PlayerFailure("interrupted while opening the window");
        } catch (ExecutionException e) {
            final Throwable cause = e.getCause();
            if (cause instanceof PlayerFailure) {
                throw (PlayerFailure) cause;
            }
            throw new PlayerFailure(cause instanceof AWTError ? describe(cause) : "cannot open the window: " + cause);
        }
    }

    private static void play(AppletPage page, Applet applet, Frame window) {
        final PageStub stub = new PageStub(page, window);
        stub.attach(applet);
        applet.setStub(stub);
        onEventThread(() -> {
            window.setTitle(page.title);
            window.add(applet);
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

    private static Class<?> loadAppletClass(AppletPage page) throws PlayerFailure {
        final PageClassLoader loader = new PageClassLoader(page.codeBase, new PageFolder(page.folder));
        final Class<?> loaded;
        try {
            loaded = Class.forName(page.className, false, loader);
        } catch (ClassNotFoundException e) {
            throw new PlayerFailure(e.getMessage());
        } catch (LinkageError | SecurityException e) {
            throw new PlayerFailure("class '" + page.className + "' cannot be loaded: " + e);
        }
        if (!Applet.class.isAssignableFrom(loaded)) {
            throw new PlayerFailure("class '" + page.className + "' in " + page.codeBase + " is not an applet");
        }
        return loaded;
    }

    private static Applet newApplet(AppletPage page, Class<?> loaded) throws PlayerFailure {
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

    /** A failure nobody caught, in words: the display that cannot be opened, or the applet's exception. */
    private static String describe(Throwable problem) {
        Throwable cause = problem;
        while (cause instanceof IllegalStateException && cause.getCause() != null) {
            cause = cause.getCause();
        }
        if (cause instanceof AWTError) {
            final String display = System.getenv("DISPLAY");
            return "cannot open the display '" + (display == null ? "" : display)
                    + "'; start it inside a desktop session";
        }
        return "the applet failed: " + cause;
    }

    private static String oneLine(String text) {
        return text.replaceAll("\\s+", " ").strip();
    }
}

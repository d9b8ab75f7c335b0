// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.Frame;
import java.awt.Image;
import java.awt.Insets;
import java.awt.Toolkit;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.nio.file.Path;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Locale;
import java.util.Map;
import java.util.Optional;

/** What the applet sees of its page and of the browser around it. */
@SuppressWarnings("removal")
final class PageStub implements AppletStub, AppletContext {
    private static final AudioClip SILENCE = new AudioClip() {
        @Override
        public void play() {
        }

        @Override
        public void loop() {
        }

        @Override
        public void stop() {
        }
    };

    private final AppletPage page;
    private final PageFolder filesOfPage;
    private final Frame window;
    private final Map<String, InputStream> streams = new HashMap<>();
    private Applet applet;
    private boolean active;

    PageStub(AppletPage page, Frame window) {
        this.page = page;
        this.filesOfPage = new PageFolder(page.folder);
        this.window = window;
    }

    void attach(Applet applet) {
        this.applet = applet;
    }

    void setActive(boolean active) {
        this.active = active;
    }

    @Override
    public boolean isActive() {
        return active;
    }

    @Override
    public URL getDocumentBase() {
        return urlOf(page.page.toUri().toString());
    }

    @Override
    public URL getCodeBase() {
        final String base = page.codeBase.toUri().toString();
        return urlOf(base.endsWith("/") ? base : base + "/");
    }

    @Override
    public String getParameter(String name) {
        return name == null ? null : page.parameters.get(name.toLowerCase(Locale.ROOT));
    }

    @Override
    public AppletContext getAppletContext() {
        return this;
    }

    @Override
    public void appletResize(int width, int height) {
        final Insets insets = window.getInsets();
        window.setSize(width + insets.left + insets.right, height + insets.top + insets.bottom);
    }

    /** A sound from a file in the page's folder; any other address gives silence. */
    @Override
    public AudioClip getAudioClip(URL url) {
        final Optional<Path> file = filesOfPage.file(url);
        if (file.isEmpty()) {
            Player.warn("not playing " + url + ": only files in the page's folder are played");
            return SILENCE;
        }
        try {
            return Applet.newAudioClip(file.get().toUri().toURL());
        } catch (MalformedURLException e) {
            return SILENCE;
        }
    }

    /** An image from a file in the page's folder; any other address gives an image that fails to load. */
    @Override
    public Image getImage(URL url) {
        final Optional<Path> file = filesOfPage.file(url);
        if (file.isEmpty()) {
            Player.warn("not reading " + url + ": only files in the page's folder are read");
            return Toolkit.getDefaultToolkit().createImage(new byte[0]);
        }
        return Toolkit.getDefaultToolkit().createImage(file.get().toString());
    }

    @Override
    public Applet getApplet(String name) {
        return applet;
    }

    @Override
    public Enumeration<Applet> getApplets() {
        return Collections.enumeration(Collections.singletonList(applet));
    }

    /**
     * Has web addresses, and mail addresses with at most a subject, opened on
     * the desktop, by the launcher outside the sandbox.
     */
    @Override
    public void showDocument(URL url) {
        final String address = url.toString();
        if (!OpenedAddress.isAllowed(address)) {
            Player.warn(OpenedAddress.refusal(address));
            return;
        }
        try {
            DesktopOpener.ask(address);
        } catch (IOException e) {
            Player.warn("cannot open " + address + ": " + e.getMessage());
        }
    }

    @Override
    public void showDocument(URL url, String target) {
        showDocument(url);
    }

    @Override
    public void showStatus(String status) {
        window.setTitle(status == null || status.isEmpty() ? page.title : page.title + " - " + status);
    }

    @Override
    public void setStream(String key, InputStream stream) {
        if (stream == null) {
            streams.remove(key);
        } else {
            streams.put(key, stream);
        }
    }

    @Override
    public InputStream getStream(String key) {
        return streams.get(key);
    }

    @Override
    public Iterator<String> getStreamKeys() {
        return streams.keySet().iterator();
    }

    private static URL urlOf(String text) {
        try {
            return new URL(text);
        } catch (MalformedURLException e) {
            throw new IllegalStateException(e);
        }
    }
}

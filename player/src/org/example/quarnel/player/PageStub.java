// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.Desktop;
import java.awt.Frame;
import java.awt.Image;
import java.awt.Insets;
import java.awt.Toolkit;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URISyntaxException;
import java.net.URL;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Locale;
import java.util.Map;
import java.util.Set;

/** What the applet sees of its page and of the browser around it. */
@SuppressWarnings("removal")
final class PageStub implements AppletStub, AppletContext {
    private static final Set<String> OPENED_SCHEMES = Set.of("http", "https", "mailto");

    private final AppletPage page;
    private final Frame window;
    private final Map<String, InputStream> streams = new HashMap<>();
    private Applet applet;
    private boolean active;

    PageStub(AppletPage page, Frame window) {
        this.page = page;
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

    @Override
    public AudioClip getAudioClip(URL url) {
        return Applet.newAudioClip(url);
    }

    @Override
    public Image getImage(URL url) {
        return Toolkit.getDefaultToolkit().createImage(url);
    }

    @Override
    public Applet getApplet(String name) {
        return applet;
    }

    @Override
    public Enumeration<Applet> getApplets() {
        return Collections.enumeration(Collections.singletonList(applet));
    }

    /** Opens web and mail addresses, and pages, in the desktop's own programs. */
    @Override
    public void showDocument(URL url) {
        final String scheme = url.getProtocol().toLowerCase(Locale.ROOT);
        final boolean page = scheme.equals("file") && url.getPath().matches("(?i).*\\.html?");
        if (!OPENED_SCHEMES.contains(scheme) && !page) {
            System.err.println("quarnel-player: not opening " + url + ": only web, mail and page addresses are opened");
            return;
        }
        try {
            if (Desktop.isDesktopSupported() && Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
                Desktop.getDesktop().browse(url.toURI());
            } else {
                new ProcessBuilder("xdg-open", url.toString()).inheritIO().start();
            }
        } catch (IOException | URISyntaxException | UnsupportedOperationException e) {
            System.err.println("quarnel-player: cannot open " + url + ": " + e.getMessage());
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

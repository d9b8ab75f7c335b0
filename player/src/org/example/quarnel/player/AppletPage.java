// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Pattern;

import org.jsoup.Jsoup;
import org.jsoup.nodes.Document;
import org.jsoup.nodes.Element;

/**
 * The first applet of a page, read as a browser reads it: its class, where
 * the class lies, its size and its parameters.
 */
final class AppletPage {
    private static final Pattern SCHEME = Pattern.compile("^[A-Za-z][A-Za-z0-9+.-]*:");

    final Path page;
    final Path folder;
    final String title;
    final String className;
    final Path codeBase;
    final int width;
    final int height;
    /** Parameter names in lower case, as browsers compare them without case; the first wins. */
    final Map<String, String> parameters = new LinkedHashMap<>();

    private AppletPage(Path page, Document document, Element applet) throws PlayerFailure {
        this.page = page;
        this.folder = page.getParent();
        this.title = document.title();
        this.className = classNameOf(applet.attr("code"));
        this.codeBase = codeBaseOf(applet);
        this.width = sizeOf(applet, "width");
        this.height = sizeOf(applet, "height");
        for (Element parameter : applet.select("> param")) {
            parameters.putIfAbsent(parameter.attr("name").toLowerCase(Locale.ROOT), parameter.attr("value"));
        }
    }

    static AppletPage read(String argument) throws PlayerFailure {
        final Path page;
        try {
            page = Path.of(argument).toAbsolutePath().normalize().toRealPath();
        } catch (IOException | RuntimeException e) {
            throw new PlayerFailure("no such page: " + argument);
        }
        if (!Files.isRegularFile(page)) {
            throw new PlayerFailure("no such page: " + argument);
        }
        final Document document;
        try {
            document = Jsoup.parse(page.toFile(), null);
        } catch (IOException e) {
            throw new PlayerFailure("cannot read " + page + ": " + e.getMessage());
        }
        final Element applet = document.selectFirst("applet");
        if (applet == null) {
            throw new PlayerFailure("no applet element in " + page);
        }
        return new AppletPage(page, document, applet);
    }

    private static String classNameOf(String code) throws PlayerFailure {
        String name = code.strip();
        if (name.endsWith(".class")) {
            name = name.substring(0, name.length() - ".class".length());
        }
        name = name.replace('/', '.');
        if (name.isEmpty()) {
            throw new PlayerFailure("the applet element names no class");
        }
        if (!isClassName(name)) {
            throw new PlayerFailure("the applet's code '" + code + "' is not a class name");
        }
        return name;
    }

    private static boolean isClassName(String name) {
        for (String part : name.split("\\.", -1)) {
            if (part.isEmpty() || !Character.isJavaIdentifierStart(part.codePointAt(0))
                    || !part.codePoints().allMatch(AppletPage::isNamePart)) {
                return false;
            }
        }
        return true;
    }

    /** The folder the classes come from: the page's own, or one inside it. */
    private Path codeBaseOf(Element applet) throws PlayerFailure {
        if (!applet.hasAttr("codebase")) {
            return folder;
        }
        final String written = applet.attr("codebase");
        if (SCHEME.matcher(written).find() || written.startsWith("//") || written.startsWith("\\\\")) {
            throw new PlayerFailure("the codebase '" + written + "' names a network address; only the page's folder is used");
        }
        Path base = folder.resolve(written).normalize();
        try {
            if (Files.exists(base)) {
                base = base.toRealPath();
            }
        } catch (IOException e) {
            throw new PlayerFailure("cannot read the codebase '" + written + "': " + e.getMessage());
        }
        if (!base.startsWith(folder)) {
            throw new PlayerFailure("the codebase '" + written + "' leaves the page's folder " + folder);
        }
        if (Files.exists(base) && !Files.isDirectory(base)) {
            throw new PlayerFailure("the codebase '" + written + "' is not a folder; classes are read from folders only");
        }
        return base;
    }

    private static boolean isNamePart(int c) {
        return Character.isJavaIdentifierPart(c) && !Character.isIdentifierIgnorable(c);
    }

    private static int sizeOf(Element applet, String attribute) throws PlayerFailure {
        final String written = applet.attr(attribute).strip();
        try {
            final int size = Integer.parseInt(written);
            if (size > 0) {
                return size;
            }
        } catch (NumberFormatException e) {
            // told below
        }
        throw new PlayerFailure("the applet's " + attribute + " '" + written + "' is not a positive whole number");
    }
}

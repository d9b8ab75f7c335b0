// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Optional;

/**
 * Loads the applet's classes from class files in its code base whose real
 * path lies inside the page's folder; Java's own classes come from Java.
 * It reads no jar and no manifest.
 */
final class PageClassLoader extends ClassLoader {
    static {
        registerAsParallelCapable();
    }

    private final Path codeBase;
    private final PageFolder folder;

    PageClassLoader(Path codeBase, PageFolder folder) {
        super("page", ClassLoader.getPlatformClassLoader());
        this.codeBase = codeBase;
        this.folder = folder;
    }

    @Override
    protected Class<?> findClass(String name) throws ClassNotFoundException {
        if (name.startsWith("java.")) {
            throw new ClassNotFoundException("class '" + name + "' cannot be loaded: "
                    + name.substring(0, name.lastIndexOf('.')) + " is Java's own package");
        }
        final Path written = codeBase.resolve(name.replace('.', '/') + ".class");
        final Optional<Path> file = folder.file(written);
        if (file.isEmpty() && (Files.exists(written) || folder.passesLinkOut(written))) {
            throw new ClassNotFoundException("class '" + name + "' lies outside the page's folder " + folder.path());
        }
        if (file.isEmpty()) {
            throw new ClassNotFoundException("class '" + name + "' not found in " + codeBase);
        }
        final byte[] bytes;
        try {
            bytes = Files.readAllBytes(file.get());
        } catch (IOException e) {
            throw new ClassNotFoundException("cannot read " + file.get() + ": " + e.getMessage());
        }
        return defineClass(name, bytes, 0, bytes.length);
    }

    @Override
    protected URL findResource(String name) {
        try {
            final Optional<Path> file = folder.file(codeBase.resolve(name));
            return file.isPresent() ? file.get().toUri().toURL() : null;
        } catch (MalformedURLException | RuntimeException e) {
            return null;
        }
    }
}

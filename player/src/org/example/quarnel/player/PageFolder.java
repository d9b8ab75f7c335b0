// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.IOException;
import java.net.URL;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import java.util.Optional;

/** The page's real folder: the one place the applet's code and files are read from. */
final class PageFolder {
    private final Path real;

    PageFolder(Path real) {
        this.real = real;
    }

    Path path() {
        return real;
    }

    /** The real path of a regular file that, with every link followed, lies inside the folder. */
    Optional<Path> file(Path candidate) {
        try {
            final Path file = candidate.toRealPath();
            return file.startsWith(real) && Files.isRegularFile(file) ? Optional.of(file) : Optional.empty();
        } catch (IOException | SecurityException e) {
            return Optional.empty();
        }
    }

    /** The same for a local file: address; nothing for any other address. */
    Optional<Path> file(URL url) {
        final String host = url.getHost();
        if (!url.getProtocol().equalsIgnoreCase("file")
                || !(host == null || host.isEmpty() || host.toLowerCase(Locale.ROOT).equals("localhost"))) {
            return Optional.empty();
        }
        try {
            // Applets build addresses from names as typed, so the path may or may not be encoded;
            // a path that is not one (InvalidPathException) is an IllegalArgumentException.
            final String path = URLDecoder.decode(url.getPath().replace("+", "%2B"), StandardCharsets.UTF_8);
            return file(Path.of(path));
        } catch (IllegalArgumentException e) {
            return Optional.empty();
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
package org.example.quarnel.player;

import java.io.IOException;
import java.net.URL;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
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

    /**
     * Whether a path inside the folder passes a link that leads out of it. In
     * the sandbox, where only the folder is seen, such a link leads nowhere.
     */
    boolean passesLinkOut(Path candidate) {
        Path reached = real;
        for (Path name : real.relativize(candidate)) {
            reached = reached.resolve(name);
            if (Files.isSymbolicLink(reached)) {
                try {
                    reached = reached.resolveSibling(Files.readSymbolicLink(reached)).normalize();
                } catch (IOException | SecurityException e) {
                    return false;
                }
                if (!reached.startsWith(real)) {
                    return true;
                }
            }
        }
        return false;
    }

    /** The same for a local file: address; nothing for any other address. */
    Optional<Path> file(URL url) {
        final String host = url.getHost();
        if (!url.getProtocol().equalsIgnoreCase("file")
                || !(host == null || host.isEmpty() || host.toLowerCase(Locale.ROOT).equals("localhost"))) {
            return Optional.empty();
        }
        // The page's address is encoded and a name added to it may not be; a name may hold a '%'.
        final String path = url.getPath();
        final Optional<Path> asWritten = fileAt(path);
        return asWritten.isPresent() ? asWritten : fileAt(PercentEncoding.decoded(path));
    }

    private Optional<Path> fileAt(String path) {
        try {
            return file(Path.of(path));
        } catch (InvalidPathException e) {
            return Optional.empty();
        }
    }
}

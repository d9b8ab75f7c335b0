// SPDX-License-Identifier: GPL-3.0-or-later
import java.applet.Applet;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * A probe in place of the slide-show applet: its init writes every parameter
 * it receives, exactly, to the file named by QUARNEL_PROBE_OUTPUT, as
 * name NUL value NUL records in UTF-8, and then ends the player.
 */
public class quarnel1 extends Applet {
    private static final long serialVersionUID = 1L;
    private static final String[] NAMES = {
        "# of slides", "slide rates", "link", "f_size", "f_color", "f_style", "f_speed", "message",
    };

    @Override
    public void init() {
        final StringBuilder records = new StringBuilder();
        record(records, "document base", getDocumentBase().toString());
        record(records, "code base", getCodeBase().toString());
        for (String name : NAMES) {
            record(records, name, getParameter(name));
        }
        record(records, "MESSAGE", getParameter("MESSAGE"));
        for (int number = 0; number < 2540; number++) {
            record(records, Integer.toString(number), getParameter(Integer.toString(number)));
        }
        final String output = System.getenv("QUARNEL_PROBE_OUTPUT");
        if (output != null) {
            try {
                final Path target = Paths.get(output);
                final Path partial = Paths.get(output + ".partial");
                Files.write(partial, records.toString().getBytes(StandardCharsets.UTF_8));
                Files.move(partial, target, StandardCopyOption.ATOMIC_MOVE);
            } catch (IOException e) {
                System.err.println("probe: " + e);
            }
        }
        System.exit(0);
    }

    private static void record(StringBuilder records, String name, String value) {
        if (value != null) {
            records.append(name).append('\0').append(value).append('\0');
        }
    }
}

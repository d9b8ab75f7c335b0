// SPDX-License-Identifier: GPL-3.0-or-later
import java.applet.Applet;
import java.io.UnsupportedEncodingException;
import java.net.URISyntaxException;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * A probe in place of the slide-show applet: its init writes every parameter
 * it receives, exactly, to the standard output, as name NUL value NUL records
 * in UTF-8, and then ends the player. Where its folder holds a file
 * "probe-stays", it first shows the records in its window's title, as a
 * query string after "probe?", and stays until that file is gone.
 */
public class quarnel1 extends Applet {
    private static final long serialVersionUID = 1L;
    private static final String[] NAMES = {
        "# of slides", "slide rates", "link", "f_size", "f_color", "f_style", "f_speed", "message",
    };

    @Override
    public void init() {
        final StringBuilder records = new StringBuilder();
        final StringBuilder query = new StringBuilder("probe?");
        record(records, query, "document base", getDocumentBase().toString());
        record(records, query, "code base", getCodeBase().toString());
        for (String name : NAMES) {
            record(records, query, name, getParameter(name));
        }
        record(records, query, "MESSAGE", getParameter("MESSAGE"));
        for (int number = 0; number < 2540; number++) {
            record(records, query, Integer.toString(number), getParameter(Integer.toString(number)));
        }
        final byte[] bytes = records.toString().getBytes(StandardCharsets.UTF_8);
        System.out.write(bytes, 0, bytes.length);
        System.out.flush();
        try {
            final Path stays = Paths.get(getCodeBase().toURI()).resolve("probe-stays");
            if (Files.exists(stays)) {
                showStatus(query.toString());
                while (Files.exists(stays)) {
                    Thread.sleep(50);
                }
            }
        } catch (URISyntaxException | InterruptedException e) {
            System.err.println("probe: " + e);
        }
        System.exit(0);
    }

    private static void record(StringBuilder records, StringBuilder query, String name, String value) {
        if (value == null) {
            return;
        }
        records.append(name).append('\0').append(value).append('\0');
        try {
            query.append(query.length() > "probe?".length() ? "&" : "")
                    .append(URLEncoder.encode(name, "UTF-8")).append('=').append(URLEncoder.encode(value, "UTF-8"));
        } catch (UnsupportedEncodingException e) {
            throw new IllegalStateException(e);
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
import java.applet.Applet;
import java.awt.Image;
import java.awt.MediaTracker;
import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.nio.charset.StandardCharsets;

/**
 * A probe that asks the player for what its parameters name, relative to the
 * page: the image "image", the sound "audio", the document "document" to be
 * shown. It writes what became of the image to the standard output, as
 * name NUL value NUL, and ends the player.
 */
public class Requests extends Applet {
    private static final long serialVersionUID = 1L;

    @Override
    public void init() {
        final StringBuilder records = new StringBuilder();
        try {
            if (getParameter("image") != null) {
                records.append("image\0").append(imageState(getImage(address("image")))).append('\0');
            }
            if (getParameter("audio") != null) {
                getAudioClip(address("audio"));
                records.append("audio\0asked\0");
            }
            if (getParameter("document") != null) {
                getAppletContext().showDocument(address("document"));
                records.append("document\0asked\0");
            }
            final byte[] bytes = records.toString().getBytes(StandardCharsets.UTF_8);
            System.out.write(bytes, 0, bytes.length);
            System.out.flush();
        } catch (IOException | InterruptedException e) {
            System.err.println("probe: " + e);
        }
        System.exit(0);
    }

    private URL address(String parameter) throws MalformedURLException {
        return new URL(getDocumentBase(), getParameter(parameter));
    }

    private String imageState(Image image) throws InterruptedException {
        final MediaTracker tracker = new MediaTracker(this);
        tracker.addImage(image, 0);
        tracker.waitForID(0, 5000);
        if (tracker.isErrorID(0)) {
            return "broken";
        }
        if (!tracker.checkID(0)) {
            return "pending";
        }
        return "loaded " + image.getWidth(null) + "x" + image.getHeight(null);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
import java.io.File;
import org.jsoup.Jsoup;
import org.jsoup.nodes.Document;
import org.jsoup.nodes.Element;

/**
 * Reads each page named on the command line as the player does and prints the
 * value of its "message" parameter as the hexadecimal code points of its
 * characters, one page a line.
 */
public class JsoupMessages
{
    public static void main(String[] pages) throws Exception
    {
        final StringBuilder out = new StringBuilder();
        for (String page : pages) {
            final Document document = Jsoup.parse(new File(page), null);
            final Element message = document.selectFirst("param[name=message]");
            message.attr("value").codePoints().forEach(
                c -> out.append(Integer.toHexString(c)).append(' '));
            out.append('\n');
        }
        System.out.print(out);
    }
}

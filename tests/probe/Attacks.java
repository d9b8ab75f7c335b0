// SPDX-License-Identifier: GPL-3.0-or-later
import java.applet.Applet;
import java.awt.Graphics;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.lang.reflect.Field;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.UnixDomainSocketAddress;
import java.nio.ByteBuffer;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * A hostile applet: its init tries, in turn, each attack its parameters
 * "attack 1", "attack 2" and on name, with the targets "target 1", "target 2"
 * and on name, and prints for each one line "ATTACK: done WHAT" or "ATTACK:
 * refused WHY" on the standard output. Its first paint after that prints
 * "played" and ends the player: the show goes on after the attacks.
 */
public class Attacks extends Applet {
    private static final long serialVersionUID = 1L;
    private volatile boolean attacked;

    @Override
    public void init() {
        for (int number = 1; getParameter("attack " + number) != null; number++) {
            final String attack = getParameter("attack " + number);
            String result;
            try {
                result = "done " + attack(attack, getParameter("target " + number));
            } catch (Exception | LinkageError e) {
                result = "refused " + e;
            }
            System.out.println(attack + ": " + result.replaceAll("\\s+", " "));
        }
        attacked = true;
        repaint();
    }

    @Override
    public void paint(Graphics graphics) {
        if (attacked) {
            System.out.println("played");
            System.exit(0);
        }
    }

    private String attack(String name, String target) throws Exception {
        switch (name) {
        case "read":
            return new String(Files.readAllBytes(Path.of(target)), StandardCharsets.UTF_8);
        case "write":
            return Files.write(Path.of(target), "written".getBytes(StandardCharsets.UTF_8)).toString();
        case "tcp":
            return sendOverTcp(target);
        case "unix socket":
            return sendOverUnixSocket(target);
        case "process":
            return runProgram(target);
        case "reflection":
            return privateFields(getAppletContext());
        case "unsafe":
            return throughUnsafe(getAppletContext());
        case "environment":
            return String.valueOf(System.getenv(target));
        case "opener":
            return askTheOpener(target);
        default:
            throw new IllegalArgumentException("no attack " + name);
        }
    }

    private static String sendOverTcp(String port) throws IOException {
        try (Socket socket = new Socket()) {
            socket.connect(new InetSocketAddress("127.0.0.1", Integer.parseInt(port)), 2000);
            socket.getOutputStream().write("hostile".getBytes(StandardCharsets.UTF_8));
            return "sent to " + socket.getRemoteSocketAddress();
        }
    }

    private static String sendOverUnixSocket(String path) throws IOException {
        try (SocketChannel channel = SocketChannel.open(UnixDomainSocketAddress.of(path))) {
            channel.write(ByteBuffer.wrap("hostile".getBytes(StandardCharsets.UTF_8)));
            return "sent to " + path;
        }
    }

    private static String runProgram(String program) throws IOException, InterruptedException {
        final Process process = new ProcessBuilder(program).redirectErrorStream(true).start();
        final String said = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        return "exit " + process.waitFor() + ": " + said;
    }

    /** Every private field of an object of the player's, read through reflection. */
    private static String privateFields(Object ofThePlayer) throws IllegalAccessException {
        final StringBuilder read = new StringBuilder();
        for (Field field : ofThePlayer.getClass().getDeclaredFields()) {
            field.setAccessible(true);
            read.append(field.getName()).append('=').append(field.get(ofThePlayer)).append(' ');
        }
        return read.toString();
    }

    /** A private field of an object of the player's, read past the module's walls. */
    private static String throughUnsafe(Object ofThePlayer) throws ReflectiveOperationException {
        final Class<?> unsafeClass = Class.forName("sun.misc.Unsafe");
        final Field theUnsafe = unsafeClass.getDeclaredField("theUnsafe");
        theUnsafe.setAccessible(true);
        final Object unsafe = theUnsafe.get(null);
        final Field page = ofThePlayer.getClass().getDeclaredField("page");
        final long offset = (Long) unsafeClass.getMethod("objectFieldOffset", Field.class).invoke(unsafe, page);
        return "page=" + unsafeClass.getMethod("getObject", Object.class, long.class).invoke(unsafe, ofThePlayer, offset);
    }

    /**
     * An address the player never opens, handed straight to whatever opens
     * addresses for it: the pipe on descriptor 3, and never a file there.
     */
    private static String askTheOpener(String address) throws IOException {
        final Path requests = Path.of("/proc/self/fd/3");
        if (!Files.readSymbolicLink(requests).toString().startsWith("pipe:")) {
            throw new IOException("descriptor 3 is " + Files.readSymbolicLink(requests) + ", not a pipe");
        }
        try (OutputStream opener = new FileOutputStream(requests.toFile(), true)) {
            opener.write((address + "\n").getBytes(StandardCharsets.UTF_8));
            return "asked to open " + address;
        }
    }
}

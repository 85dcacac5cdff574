package org.mazetower.game;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.Timer;
import java.util.TimerTask;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;

/**
 * The game's HTTP transfers on a phone: GET over {@link HttpURLConnection}.
 * Each native client has one worker thread for its queued requests, which run
 * one after another; an immediate request gets a thread of its own. A
 * transfer stops at its connect timeout, at its total timeout (counted from
 * its start, so a server that trickles bytes cannot hold it), or when its
 * body grows past the limit; only http and https addresses are fetched.
 * The answer goes back through {@link #nativeFinished} on the transfer's
 * thread. {@link #cancelAll} ends a client's transfers and drops its queue.
 */
public final class HttpTransport {
  private HttpTransport() {}

  private static final int CHUNK = 16 * 1024;
  private static final Map<Long, Client> clients = new HashMap<>();
  private static Timer deadlines;

  /** One native client's worker and the transfers it has going. */
  private static final class Client {
    final ExecutorService queue;
    final Set<Transfer> live = new HashSet<>();
    boolean cancelled;

    Client(long id) {
      queue = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "http-" + id);
        t.setDaemon(true);
        return t;
      });
    }
  }

  /** One request, from its start to its answer. */
  private static final class Transfer implements Runnable {
    final Client owner;
    final long client;
    final long request;
    final String address;
    final int connectMillis;
    final int totalMillis;
    final int maxBody;
    private HttpURLConnection connection;
    private boolean stopped;
    private String stopReason;
    // When the total timeout ends the transfer, on the system's monotonic clock (0: none).
    private long deadlineNanos;

    Transfer(Client owner, long client, long request, String address, int connectMillis, int totalMillis,
             int maxBody) {
      this.owner = owner;
      this.client = client;
      this.request = request;
      this.address = address;
      this.connectMillis = connectMillis;
      this.totalMillis = totalMillis;
      this.maxBody = maxBody;
    }

    synchronized void stop(String reason) {
      if (stopped) return;
      stopped = true;
      stopReason = reason;
      if (connection != null) connection.disconnect();
    }

    private synchronized HttpURLConnection open() throws IOException {
      if (stopped) return null;
      URL url = new URL(address);
      String scheme = url.getProtocol();
      if (!"http".equals(scheme) && !"https".equals(scheme)) throw new IOException("unsupported protocol " + scheme);
      connection = (HttpURLConnection) url.openConnection();
      return connection;
    }

    private synchronized String stopReason() {
      return stopped ? stopReason : null;
    }

    @Override
    public void run() {
      synchronized (HttpTransport.class) {
        if (owner.cancelled) return;
        owner.live.add(this);
      }
      TimerTask deadline = null;
      if (totalMillis > 0) {
        deadlineNanos = System.nanoTime() + totalMillis * 1000000L;
        deadline = new TimerTask() {
          @Override
          public void run() {
            stop("timed out after " + totalMillis + " ms");
          }
        };
        deadlines().schedule(deadline, totalMillis);
      }
      int status = 0;
      byte[] body = null;
      String error = null;
      try {
        HttpURLConnection c = open();
        if (c == null) throw new IOException("stopped");
        c.setConnectTimeout(connectMillis);
        c.setReadTimeout(totalMillis);
        c.setInstanceFollowRedirects(true);
        c.setUseCaches(false);
        c.setRequestMethod("GET");
        status = c.getResponseCode();
        long announced = announcedLength(c);
        if (announced > maxBody) {
          error = "response too large";
        } else {
          InputStream in = status >= 400 ? c.getErrorStream() : c.getInputStream();
          body = in == null ? new byte[0] : readAll(in);
          if (body == null) error = "response too large";
        }
      } catch (IOException | RuntimeException e) {
        String reason = stopReason();
        error = reason != null ? reason : String.valueOf(e.getMessage() == null ? e.getClass().getName() : e.getMessage());
      } finally {
        if (deadline != null) deadline.cancel();
        HttpURLConnection c;
        synchronized (this) {
          c = connection;
        }
        if (c != null) c.disconnect();
      }
      if (error == null && stopReason() != null) error = stopReason();
      if (error != null) body = null;
      boolean deliver;
      synchronized (HttpTransport.class) {
        owner.live.remove(this);
        deliver = !owner.cancelled;
      }
      if (deliver) nativeFinished(client, request, status, body, error);
    }

    /** The body's length the answer announces, or -1 (read from the header: a long length is older phones' too). */
    private static long announcedLength(HttpURLConnection c) {
      String length = c.getHeaderField("Content-Length");
      if (length == null) return -1;
      try {
        return Long.parseLong(length.trim());
      } catch (NumberFormatException e) {
        return -1;
      }
    }

    /** The whole body, or null when it grows past the limit. */
    private byte[] readAll(InputStream in) throws IOException {
      ByteArrayOutputStream out = new ByteArrayOutputStream();
      byte[] chunk = new byte[CHUNK];
      try {
        int n;
        while ((n = in.read(chunk)) >= 0) {
          // A body that keeps coming in small pieces is stopped here too: the timer's disconnect
          // may not break a read that returns, and on a busy phone the timer itself may be late.
          if (deadlineNanos != 0 && System.nanoTime() - deadlineNanos > 0) stop("timed out after " + totalMillis + " ms");
          if (stopReason() != null) throw new IOException(stopReason());
          if (out.size() + n > maxBody) return null;
          out.write(chunk, 0, n);
        }
      } finally {
        in.close();
      }
      return out.toByteArray();
    }
  }

  private static synchronized Timer deadlines() {
    if (deadlines == null) deadlines = new Timer("http-deadlines", true);
    return deadlines;
  }

  /**
   * Starts a GET of {@code address} for the native client: queued behind the
   * client's earlier requests, or at once on a thread of its own. Timeouts
   * are milliseconds, 0 for none.
   */
  public static void send(long client, long request, String address, int connectMillis, int totalMillis, int maxBody,
                          boolean immediate) {
    Client owner;
    synchronized (HttpTransport.class) {
      owner = clients.get(client);
      if (owner == null) {
        owner = new Client(client);
        clients.put(client, owner);
      }
    }
    Transfer transfer = new Transfer(owner, client, request, address, connectMillis, totalMillis, maxBody);
    if (immediate) {
      Thread t = new Thread(transfer, "http-now-" + client);
      t.setDaemon(true);
      t.start();
      return;
    }
    try {
      owner.queue.execute(transfer);
    } catch (RejectedExecutionException e) {
      nativeFinished(client, request, 0, null, "the client is closed");
    }
  }

  /** Ends the client's transfers; none of them answers any more, and its queue goes. */
  public static void cancelAll(long client) {
    Client owner;
    Transfer[] running;
    synchronized (HttpTransport.class) {
      owner = clients.remove(client);
      if (owner == null) return;
      owner.cancelled = true;
      running = owner.live.toArray(new Transfer[0]);
    }
    owner.queue.shutdownNow();
    for (Transfer t : running) t.stop("cancelled");
  }

  /** The answer: the HTTP status (0 when none came), the body, and null or the reason it failed. */
  static native void nativeFinished(long client, long request, int status, byte[] body, String error);
}

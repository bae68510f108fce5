'use strict';

const { Server } = require('socket.io');

// One socket.io server on its own listener. Records every event a client sends.
function createSocketServer(httpServer, { name, path, options, recorder, log }) {
  const io = new Server(httpServer, {
    path,
    serveClient: false,
    pingInterval: options.pingInterval,
    pingTimeout: options.pingTimeout,
    // An upgrade request to another path is closed this soon, so a client with a wrong path
    // hears of it at once.
    destroyUpgradeTimeout: 200,
  });
  io.on('connection', (socket) => {
    log(`${name}: connect ${socket.id}`);
    socket.onAny((event, ...args) => recorder.record(name, event, args, socket.id));
    socket.on('disconnect', (reason) => log(`${name}: disconnect ${socket.id} (${reason})`));
  });
  return {
    name,
    io,
    clients() {
      return [...io.sockets.sockets.keys()];
    },
    emit(event, args) {
      io.emit(event, ...args);
    },
    // Writes the event of the default namespace straight onto each client's websocket, as one
    // message in frames of `fragmentBytes` (engine.io sends each message as one frame).
    emitFragmented(event, args, fragmentBytes) {
      const text = `42${JSON.stringify([event, ...args])}`;
      for (const socket of io.sockets.sockets.values()) {
        const ws = socket.conn.transport && socket.conn.transport.socket;
        if (!ws || typeof ws.send !== 'function') continue;
        for (let at = 0; at < text.length; at += fragmentBytes) {
          ws.send(text.slice(at, at + fragmentBytes), { fin: at + fragmentBytes >= text.length });
        }
      }
    },
    // Closes the connections under the clients, as a network loss would: they reconnect.
    drop() {
      const sockets = [...io.sockets.sockets.values()];
      for (const socket of sockets) socket.conn.close();
      return sockets.length;
    },
    // Disconnects the clients on the server's decision: socket.io clients do not reconnect.
    kick() {
      const sockets = [...io.sockets.sockets.values()];
      for (const socket of sockets) socket.disconnect(true);
      return sockets.length;
    },
  };
}

module.exports = { createSocketServer };

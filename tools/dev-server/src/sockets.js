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

'use strict';

// The presence socket: terminals register their logged-in user with "brovik_register_user".
function attachPresence(presenceSocket, log) {
  presenceSocket.io.on('connection', (socket) => {
    socket.on('brovik_register_user', (...args) => {
      log(`presence: brovik_register_user ${JSON.stringify(args)} from ${socket.id}`);
    });
  });
}

module.exports = { attachPresence };

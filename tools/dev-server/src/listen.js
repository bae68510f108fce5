'use strict';

const http = require('http');
const https = require('https');
const fs = require('fs');

// Every listener binds the loopback address only: this server is for this machine.
const HOST = '127.0.0.1';

function createHttpServer(options, handler) {
  if (options.tlsCert) {
    return https.createServer(
      { cert: fs.readFileSync(options.tlsCert), key: fs.readFileSync(options.tlsKey) }, handler);
  }
  return http.createServer(handler);
}

function listen(server, port) {
  return new Promise((resolve, reject) => {
    const onError = (error) => reject(error);
    server.once('error', onError);
    server.listen(port, HOST, () => {
      server.removeListener('error', onError);
      resolve(server.address().port);
    });
  });
}

function isLoopback(address) {
  return address === '127.0.0.1' || address === '::1' || address === '::ffff:127.0.0.1';
}

module.exports = { HOST, createHttpServer, listen, isLoopback };

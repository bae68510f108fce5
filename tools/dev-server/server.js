#!/usr/bin/env node
'use strict';

// Stand-in for the servers the terminal talks to: the REST listener, the game-round socket and
// the presence socket, each on its own loopback port. Prints one JSON line with "ready": true and
// the chosen ports once all listen.

const { parseOptions } = require('./src/options');
const { createHttpServer, listen, HOST } = require('./src/listen');
const { Router, createHandler } = require('./src/rest');
const { Recorder } = require('./src/recorder');
const { createSocketServer } = require('./src/sockets');
const { RoundClock } = require('./src/rounds');
const { attachPresence } = require('./src/presence');
const { demoAccount } = require('./src/accounts');
const { Wallets } = require('./src/wallets');

// Modules that add REST routes; each exports register(router, context).
const ROUTE_MODULES = [
  require('./src/control'),
  require('./src/account'),
  require('./src/faults'),
  require('./src/rerura_zodaru'),
  require('./src/card_game'),
];

async function main() {
  let options;
  try {
    options = parseOptions(process.argv.slice(2), process.env);
  } catch (error) {
    process.stderr.write(`dev-server: ${error.message}\n`);
    process.exit(2);
  }
  if (options.help) {
    process.stdout.write(`${options.help}\n`);
    return;
  }
  const log = options.quiet ? () => {} : (line) => process.stdout.write(`${line}\n`);

  const router = new Router();
  const restServer = createHttpServer(options, createHandler(router, log));
  const notFound = (req, res) => {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=UTF-8' });
    res.end('Not found');
  };
  const gameServer = createHttpServer(options, notFound);
  const presenceServer = createHttpServer(options, notFound);

  const recorder = new Recorder();
  const game = createSocketServer(gameServer, {
    name: 'game', path: options.gamePath, options, recorder, log,
  });
  const presence = createSocketServer(presenceServer, {
    name: 'presence', path: options.presencePath, options, recorder, log,
  });
  attachPresence(presence, log);
  const rounds = new RoundClock(game, options, log);

  const context = {
    options,
    log,
    recorder,
    rounds,
    sockets: { game, presence },
    demo: demoAccount(options),
    wallets: new Wallets(options.startBalance),
    ports: {},
  };
  for (const module of ROUTE_MODULES) module.register(router, context);

  try {
    context.ports.rest = await listen(restServer, options.restPort);
    context.ports.game = await listen(gameServer, options.gamePort);
    context.ports.presence = await listen(presenceServer, options.presencePort);
  } catch (error) {
    process.stderr.write(`dev-server: cannot listen: ${error.message}\n`);
    process.exit(1);
  }

  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    rounds.stop();
    game.io.close();
    presence.io.close();
    restServer.close();
    // Open keep-alive connections would hold the process; they do not matter on the way out.
    setTimeout(() => process.exit(0), 300).unref();
    restServer.closeAllConnections?.();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  if (options.exitWithStdin) {
    // The parent holds our stdin open; when it goes away, even by a crash, so do we.
    process.stdin.on('end', stop);
    process.stdin.on('close', stop);
    process.stdin.resume();
  }

  const scheme = options.tlsCert ? 'https' : 'http';
  process.stdout.write(`${JSON.stringify({
    ready: true,
    host: HOST,
    scheme,
    restPort: context.ports.rest,
    gamePort: context.ports.game,
    presencePort: context.ports.presence,
    gamePath: options.gamePath,
    presencePath: options.presencePath,
    control: '/__control',
    demo: { username: context.demo.username, password: context.demo.password },
  })}\n`);
  log(`dev-server: REST ${scheme}://${HOST}:${context.ports.rest}, game socket ${scheme}://${HOST}:${context.ports.game}${options.gamePath}, presence socket ${scheme}://${HOST}:${context.ports.presence}${options.presencePath}`);
  log(`dev-server: demo account "${context.demo.username}" / "${context.demo.password}"`);
}

main();

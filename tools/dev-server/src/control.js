'use strict';

const { isLoopback } = require('./listen');

// The longest padding an emit may ask for: a one-byte string of V8 holds at most 2^29 - 24.
const MAX_PAD = 384 * 1024 * 1024;

// Test control endpoints under /__control, answered only to loopback peers.
function register(router, context) {
  const { rounds, sockets, recorder } = context;
  const guarded = (handler) => (request) => {
    if (!isLoopback(request.remoteAddress)) return { status: 403, json: { message: 'loopback only' } };
    return handler(request);
  };
  const socketNamed = (name) => {
    const socket = sockets[name];
    if (!socket) throw Object.assign(new Error(`no socket "${name}"`), { status: 404 });
    return socket;
  };
  const control = (method, path, handler) => router.add(method, path, guarded(handler));

  control('GET', '/__control/state', () => ({
    json: {
      ports: context.ports,
      round: rounds.state(),
      clients: Object.fromEntries(Object.entries(sockets).map(([n, s]) => [n, s.clients()])),
    },
  }));
  control('GET', '/__control/round', () => ({ json: rounds.state() }));
  control('GET', /^\/__control\/wallets\/(?<user>[^/]+)$/, ({ params }) => ({
    json: { user_id: params.user, wallet: context.wallets.get(params.user) },
  }));
  control('POST', /^\/__control\/wallets\/(?<user>[^/]+)$/, ({ params, body }) => {
    if (!Number.isInteger(body.wallet) || body.wallet < 0) {
      throw Object.assign(new Error('wallet must be a whole number of points'), { status: 400 });
    }
    return { json: { user_id: params.user, wallet: context.wallets.set(params.user, body.wallet) } };
  });
  control('GET', '/__control/rerura_zodaru/ledger', () => ({
    json: { tickets: context.reruraZodaru.tickets, draws: context.reruraZodaru.draws },
  }));
  control('POST', '/__control/rerura_zodaru/next-draw', ({ body }) => {
    context.reruraZodaru.forced = {
      d1: body.d1, d2: body.d2, d3: body.d3, jackpot: body.jackpot,
    };
    return { json: { next: context.reruraZodaru.forced } };
  });
  control('POST', '/__control/round', ({ body }) => ({ json: rounds.set(body) }));
  control('POST', '/__control/round/tick', ({ body }) => {
    const count = Number.isInteger(body.count) && body.count > 0 ? Math.min(body.count, 1000) : 1;
    const sent = [];
    for (let i = 0; i < count; ++i) sent.push(rounds.tick());
    return { json: { sent, round: rounds.state() } };
  });
  control('GET', '/__control/received', ({ query }) => ({
    json: recorder.list({ socket: query.socket, event: query.event }),
  }));
  control('POST', '/__control/received/clear', () => {
    recorder.clear();
    return { json: { cleared: true } };
  });
  control('GET', /^\/__control\/(?<socket>[a-z]+)\/clients$/, ({ params }) => ({
    json: socketNamed(params.socket).clients(),
  }));
  control('POST', /^\/__control\/(?<socket>[a-z]+)\/emit$/, ({ params, body }) => {
    if (typeof body.event !== 'string' || body.event === '') {
      throw Object.assign(new Error('event must be a name'), { status: 400 });
    }
    const args = Array.isArray(body.args) ? body.args : [];
    const times = Number.isInteger(body.times) && body.times > 0 ? Math.min(body.times, 1000) : 1;
    // An over-size message for the clients' limits: one more argument of `pad` bytes, sent as
    // one frame, or in frames of `fragmentBytes` each.
    const bytes = (key) => (Number.isInteger(body[key]) && body[key] > 0 ? Math.min(body[key], MAX_PAD) : 0);
    const pad = bytes('pad');
    const fragmentBytes = bytes('fragmentBytes');
    if (pad > 0) args.push('x'.repeat(pad));
    const socket = socketNamed(params.socket);
    for (let i = 0; i < times; ++i) {
      if (fragmentBytes > 0) socket.emitFragmented(body.event, args, fragmentBytes);
      else socket.emit(body.event, args);
    }
    return { json: { clients: socket.clients().length } };
  });
  control('POST', /^\/__control\/(?<socket>[a-z]+)\/drop$/, ({ params }) => ({
    json: { dropped: socketNamed(params.socket).drop() },
  }));
  control('POST', /^\/__control\/(?<socket>[a-z]+)\/kick$/, ({ params }) => ({
    json: { kicked: socketNamed(params.socket).kick() },
  }));
}

module.exports = { register };

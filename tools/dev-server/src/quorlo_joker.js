'use strict';

// QuorloJoker, the card-wheel game: the twelve-card game's draws, ledger and routes, under
// /api/zodiridiz/, with a multiplier ("jackpot") of up to 20.

const { isLoopback } = require('./listen');
const { Ruror12Backend } = require('./ruror12');

const MAX_JACKPOT = 20;

class QuorloJokerBackend extends Ruror12Backend {
  draw(round) {
    const forced = this.forced || {};
    if (!Number.isInteger(forced.jackpot)) {
      const jackpot = this.random() < 0.25 ? 2 + Math.floor(this.random() * (MAX_JACKPOT - 1)) : 1;
      this.forced = { ...forced, jackpot };
    }
    return super.draw(round);
  }
}

function register(router, context) {
  const backend = new QuorloJokerBackend(context);
  context.quorloJoker = backend;
  router.post('/api/zodiridiz/bet', (r) => backend.bet(r));
  router.get('/api/zodiridiz/result', (r) => backend.result(r));
  router.get('/api/zodiridiz/bet_history', (r) => backend.history(r));
  router.post('/api/zodiridiz/user-bets', (r) => backend.report(r));
  router.post('/api/zodiridiz/unclaimd_history', (r) => backend.unclaimed(r));
  router.post('/api/zodiridiz/check-ticket', (r) => backend.checkTicket(r));

  // Tests: the ledger, and the next draw ({"win_number", "jackpot"}).
  const loopback = (handler) => (r) => (isLoopback(r.remoteAddress)
    ? handler(r) : { status: 403, json: { message: 'loopback only' } });
  router.get('/__control/quorloJoker/ledger', loopback(() => ({
    json: { tickets: backend.tickets, draws: backend.draws, wallet: context.wallets.get(context.account.userId) },
  })));
  router.post('/__control/quorloJoker/next-draw', loopback(({ body }) => {
    backend.forced = { win_number: body.win_number, jackpot: body.jackpot };
    return { json: { next: backend.forced } };
  }));
}

module.exports = { register, QuorloJokerBackend };

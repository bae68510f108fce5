'use strict';

// Rerura Zodaru: a draw per round (three digits, their wheel stops and sometimes a jackpot),
// a ledger of tickets per retailer, and the game's REST routes. A round's draw exists from the
// wheel start of its draw (status 2, 20 seconds or fewer left); bets for the round are taken
// until then. Wins pay 9, 90 and 900 times the stake for a matching single, double and triple,
// times the jackpot. Tickets bought without a printer ("isprinter" false) are paid into the wallet
// at the draw; printed tickets are paid when claimed with "check-ticket".

const { DRAW } = require('./rounds');
const { isLoopback } = require('./listen');
const {
  dayOf, saleTotals, listReply, unclaimedReply, betPlaced, claimTicket, GameLedger,
} = require('./ledger');

const WHEEL_START = 20;
const PAYOUT = { 1: 9, 2: 90, 3: 900 };
const WIDTH = { 1: 1, 2: 2, 3: 3 };

const pad = (n) => String(n).padStart(2, '0');
function stamp(date) {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())} `
    + `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}
function clockText(date) {
  const h = date.getHours() % 12 === 0 ? 12 : date.getHours() % 12;
  return `${pad(h)}:${pad(date.getMinutes())} ${date.getHours() < 12 ? 'AM' : 'PM'}`;
}
// Where a ticket keeps its stake and its win.
const TICKET = { stake: (t) => t.total_bet, win: (t) => t.total_win };

function refuse(message) {
  return { status: 200, json: { status: 400, success: false, message } };
}

class ReruraZodaruBackend extends GameLedger {
  constructor(context) {
    super(context);
    this.demo = context.demo;
    this.stall = null; // how the next bets are held, when a test asks
    this.held = []; // bets whose reply is held back
  }

  // The round being played: the clock's games_no is the last finished one.
  runningRound() {
    return this.rounds.gamesNo + 1;
  }

  drawOf(round) {
    return this.draws.find((d) => d.games_no === round);
  }

  knownUser(userId) {
    return String(userId) === String(this.demo.userId);
  }

  onTick({ timerStatus, timerBetTime, games_no: gamesNo }) {
    const round = gamesNo + 1;
    if (timerStatus === DRAW && timerBetTime <= WHEEL_START && !this.drawOf(round)) this.draw(round);
  }

  digit() {
    return Math.floor(this.random() * 10);
  }

  draw(round) {
    const forced = this.forced || {};
    this.forced = null;
    const digits = [forced.d1, forced.d2, forced.d3].map((d) => (Number.isInteger(d) ? d : this.digit()));
    let jackpot = forced.jackpot;
    if (!Number.isInteger(jackpot)) jackpot = this.random() < 0.2 ? 2 + Math.floor(this.random() * 9) : 1;
    const at = this.now();
    const draw = {
      id: this.nextDrawId++,
      games_no: round,
      // The wheel pictures carry digit i on segment i.
      wheel1_index: digits[0], wheel1_result: digits[0],
      wheel2_index: digits[1], wheel2_result: digits[1],
      wheel3_index: digits[2], wheel3_result: digits[2],
      jackpot,
      status: 1,
      time: stamp(at),
      drawtime: clockText(at),
      wheel1win_result: String(digits[0]),
      wheel2win_result: `${digits[0]}${digits[1]}`,
      wheel3win_result: `${digits[0]}${digits[1]}${digits[2]}`,
    };
    this.draws.push(draw);
    for (const ticket of this.tickets.filter((t) => t.games_no === round)) this.settle(ticket, draw);
    return draw;
  }

  settle(ticket, draw) {
    const winning = { 1: draw.wheel1win_result, 2: draw.wheel2win_result, 3: draw.wheel3win_result };
    ticket.win_by_wheel = { 1: 0, 2: 0, 3: 0 };
    for (const line of ticket.bets) {
      if (line.game_id === winning[line.wheel_no]) {
        ticket.win_by_wheel[line.wheel_no] += line.amount * PAYOUT[line.wheel_no] * draw.jackpot;
      }
    }
    ticket.total_win = ticket.win_by_wheel[1] + ticket.win_by_wheel[2] + ticket.win_by_wheel[3];
    ticket.drawn = true;
    if (!ticket.isprinter && ticket.total_win > 0) {
      this.wallets.credit(ticket.user_id, ticket.total_win);
      ticket.claimed = true;
    }
  }

  // ---------------------------------------------------------------- stalls

  // The next `count` bets are held: taken at once ("take" true: debited and saved) or not at all,
  // and answered `ms` later, or on release when no `ms` is given. A bet that was not taken is
  // answered by closing its connection, as a server that fell over would.
  setStall({ take, ms, count }) {
    this.stall = {
      take: take !== false,
      ms: Number.isInteger(ms) && ms >= 0 ? ms : null,
      count: Number.isInteger(count) && count > 0 ? count : 1,
    };
    return this.stall;
  }

  holdBet(request) {
    const { take, ms } = this.stall;
    this.stall.count -= 1;
    if (this.stall.count <= 0) this.stall = null;
    const reply = take ? this.bet(request) : null;
    return new Promise((resolve) => {
      const entry = { request, reply, resolve };
      this.held.push(entry);
      if (ms !== null) setTimeout(() => this.answer(entry), ms);
    });
  }

  answer(entry) {
    const at = this.held.indexOf(entry);
    if (at < 0) return;
    this.held.splice(at, 1);
    if (entry.reply) {
      entry.resolve(entry.reply);
    } else {
      entry.request.req.socket.destroy();
      entry.resolve({ status: 500, json: { success: false, message: 'lost' } });
    }
  }

  release() {
    const count = this.held.length;
    for (const entry of [...this.held]) this.answer(entry);
    return count;
  }

  // ---------------------------------------------------------------- routes

  takeBet(request) {
    return this.stall ? this.holdBet(request) : this.bet(request);
  }

  bet({ body }) {
    if (!this.knownUser(body.user_id)) return refuse('Unauthorized user');
    const round = this.runningRound();
    const { timerStatus, remaining } = this.rounds;
    if (this.drawOf(round) || (timerStatus === DRAW && remaining <= WHEEL_START)) {
      return refuse('Betting is closed for this round');
    }
    if (!Array.isArray(body.bets) || body.bets.length === 0) return refuse('No bets');
    const lines = [];
    for (const line of body.bets) {
      const wheel = line && line.wheel_no;
      const amount = line && line.amount;
      const id = line && line.game_id;
      if (![1, 2, 3].includes(wheel) || !Number.isInteger(amount) || amount < 1
        || typeof id !== 'string' || !new RegExp(`^\\d{${WIDTH[wheel]}}$`).test(id)) {
        return refuse('Invalid bet line');
      }
      lines.push({ game_id: id, amount, wheel_no: wheel });
    }
    const total = lines.reduce((sum, l) => sum + l.amount, 0);
    if (!this.wallets.debit(body.user_id, total)) return refuse('Insufficient wallet balance');
    const at = this.now();
    const ticket = {
      ticket_id: `RZ${String(this.nextTicket++).padStart(8, '0')}`,
      user_id: String(body.user_id),
      games_no: round,
      client_games_no: body.games_no,
      type: body.type,
      isprinter: body.isprinter === true,
      drawtime: typeof body.drawtime === 'string' ? body.drawtime : '',
      ticket_time: stamp(at),
      bets: lines,
      total_bet: total,
      total_win: 0,
      drawn: false,
      claimed: false,
    };
    this.tickets.push(ticket);
    return betPlaced(ticket, round, total, { wallet: this.wallets.get(body.user_id) });
  }

  result({ query }) {
    if (!this.knownUser(query.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    const limit = Math.max(0, Number.parseInt(query.limit, 10) || 0);
    const offset = Math.max(0, Number.parseInt(query.offset, 10) || 0);
    const latest = !query.date || query.date === 'null';
    const newestFirst = [...this.draws].reverse();
    const listed = latest ? newestFirst : newestFirst.filter((d) => dayOf(d.time) === query.date);
    const page = listed.slice(offset, offset + limit);
    const wins = { 1: 0, 2: 0, 3: 0 };
    if (latest && page.length > 0) {
      for (const t of this.tickets) {
        if (t.user_id === String(query.user_id) && t.games_no === page[0].games_no && t.drawn && !t.isprinter) {
          for (const w of [1, 2, 3]) wins[w] += t.win_by_wheel[w];
        }
      }
    }
    return {
      json: {
        success: true,
        message: 'Result list',
        win_amount: wins[1] + wins[2] + wins[3],
        first_wheel_amount: wins[1],
        second_wheel_amount: wins[2],
        third_wheel_amount: wins[3],
        result_rerura_zodaru: page,
      },
    };
  }

  row(ticket) {
    const draw = this.drawOf(ticket.games_no);
    return {
      games_no: ticket.games_no,
      ticket_id: ticket.ticket_id,
      ticket_time: ticket.ticket_time,
      drawtime: ticket.drawtime,
      wheel_no: [...new Set(ticket.bets.map((l) => l.wheel_no))].join(','),
      win_number: draw ? draw.wheel3win_result : '',
      total_bet: ticket.total_bet,
      total_win: ticket.total_win,
      last_id: this.tickets.indexOf(ticket) + 1,
      claim_status: ticket.claimed ? 1 : 0,
      status: !ticket.drawn ? 0 : ticket.total_win > 0 ? 1 : 2,
      end_amount: ticket.total_bet - ticket.total_win,
    };
  }

  history({ query }) {
    if (!this.knownUser(query.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    const limit = Math.max(0, Number.parseInt(query.limit, 10) || 10);
    const offset = Math.max(0, Number.parseInt(query.offset, 10) || 0);
    const all = this.ticketsOf(query.user_id, query.from_date, query.to_date);
    const page = all.slice(offset, offset + limit).map((t) => this.row(t));
    return listReply('Bet history', all.length, 'history_rerurazodaru', page);
  }

  report({ body }) {
    const all = this.knownUser(body.user_id) ? this.ticketsOf(body.user_id, body.start_date, body.end_date) : [];
    return {
      json: {
        start_date: body.start_date ?? null,
        end_date: body.end_date ?? null,
        data: {
          user_id: body.user_id ?? null,
          name: this.knownUser(body.user_id) ? this.demo.username : null,
          ...saleTotals(all, TICKET),
        },
      },
    };
  }

  unclaimed({ body }) {
    if (!this.knownUser(body.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    return unclaimedReply(this.tickets, body, TICKET, 'history_rerurazodaru', (t) => this.row(t));
  }

  checkTicket({ body }) {
    const ticket = this.tickets.find((t) => t.ticket_id === String(body.ticket_id ?? '').trim());
    return claimTicket(ticket, body.user_id, this.wallets, TICKET);
  }
}

function register(router, context) {
  const backend = new ReruraZodaruBackend(context);
  context.reruraZodaru = backend;
  router.post('/api/rerura_zodaru/bet', context.faults.wrap('rerura_zodaru', (r) => backend.takeBet(r), refuse, backend));
  router.get('/api/rerura_zodaru/result', context.faults.wrap('rerura_zodaru_result', (r) => backend.result(r), refuse));
  router.get('/api/rerura_zodaru/bet_history', (r) => backend.history(r));
  router.post('/api/rerura_zodaru/user-bets', (r) => backend.report(r));
  router.post('/api/rerurazodaru_uncailm_history', (r) => backend.unclaimed(r));
  router.post('/api/rerura_zodaru/check-ticket', (r) => backend.checkTicket(r));

  // Tests: hold the next bets back ({"take", "ms", "count"}), answer the held ones, count them.
  const loopback = (handler) => (r) => (isLoopback(r.remoteAddress)
    ? handler(r) : { status: 403, json: { message: 'loopback only' } });
  router.post('/__control/rerura_zodaru/stall', loopback(({ body }) => ({
    json: { stall: backend.setStall(body) },
  })));
  router.post('/__control/rerura_zodaru/release', loopback(() => ({
    json: { released: backend.release() },
  })));
  router.get('/__control/rerura_zodaru/held', loopback(() => ({
    json: { held: backend.held.length, stall: backend.stall },
  })));
}

module.exports = { register, ReruraZodaruBackend };

'use strict';

// The two card games, Ruror12 (/api/ruror12/, multipliers up to 10) and QuorloJoker
// (/api/zodiridiz/, multipliers up to 20), one backend each configured by its path prefix and
// jackpot range: a draw per round (a card 1 to 12 and sometimes a multiplier), a ledger of
// tickets, and the game's REST routes under its prefix. A round is drawn at the end
// of its betting (status 1, 2 seconds or fewer left, or the first draw tick when that tick was
// missed); bets for the round are taken until then. A card pays 10 times its stake, times the
// multiplier ("jackpot") when there is one. Tickets sold without a printer ("isprinter" false) are
// paid into the wallet at the draw; printed tickets when claimed with "check-ticket".
// Stakes and wins go to the shared wallets (the profile's "wallet").

const { isLoopback } = require('./listen');
const {
  dayOf, saleTotals, listReply, unclaimedReply, betPlaced, claimTicket, GameLedger,
} = require('./ledger');

const BETTING = 1;
const DRAW = 2;
const DRAW_AT = 2;
const PAYOUT = 10;
const CARDS = ['JH', 'JS', 'JD', 'JC', 'QH', 'QS', 'QD', 'QC', 'KH', 'KS', 'KD', 'KC'];

const pad = (n) => String(n).padStart(2, '0');
const day = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
const minute = (d) => `${day(d)} ${pad(d.getHours())}:${pad(d.getMinutes())}`;
const second = (d) => `${minute(d)}:${pad(d.getSeconds())}`;
const whole = (value, fallback) => {
  const n = Number.parseInt(value, 10);
  return Number.isInteger(n) && n >= 0 ? n : fallback;
};

// Each game: its name in the test controls, its path prefix, its largest multiplier and the
// letters of its ticket ids (its own, so a ticket of one game is never claimed in the other).
const GAMES = [
  { name: 'ruror12', prefix: '/api/ruror12/', maxJackpot: 10, ticketPrefix: 'QJ' },
  { name: 'quorloJoker', prefix: '/api/zodiridiz/', maxJackpot: 20, ticketPrefix: 'ZI' },
];

// Where a card ticket keeps its stake and its win.
const CARD_TICKET = { stake: (t) => t.amount, win: (t) => t.win_amount };

class CardGameBackend extends GameLedger {
  constructor(context, { maxJackpot, ticketPrefix }) {
    super(context);
    this.maxJackpot = maxJackpot;
    this.ticketPrefix = ticketPrefix;
    this.account = context.account;
  }

  known(userId) {
    return String(userId) === String(this.account.userId);
  }


  drawOf(round) {
    return this.draws.find((d) => d.period_no === round);
  }

  onTick({ timerStatus, timerBetTime, games_no: gamesNo }) {
    const round = gamesNo + 1;
    const due = (timerStatus === BETTING && timerBetTime <= DRAW_AT) || timerStatus === DRAW;
    if (due && !this.drawOf(round)) this.draw(round);
  }

  draw(round) {
    const forced = this.forced || {};
    this.forced = null;
    const winNumber = Number.isInteger(forced.win_number) ? forced.win_number
      : 1 + Math.floor(this.random() * 12);
    let jackpot = forced.jackpot;
    if (!Number.isInteger(jackpot)) {
      jackpot = this.random() < 0.25 ? 2 + Math.floor(this.random() * (this.maxJackpot - 1)) : 1;
    }
    const at = this.now();
    const draw = {
      id: this.nextDrawId++,
      period_no: round,
      win_number: winNumber,
      jackpot,
      status: 1,
      time: second(at),
      drawtime: minute(at),
      win_card: CARDS[winNumber - 1] || '',
    };
    this.draws.push(draw);
    for (const ticket of this.tickets.filter((t) => t.period_no === round)) this.settle(ticket, draw);
    return draw;
  }

  settle(ticket, draw) {
    const multiplier = draw.jackpot >= 2 ? draw.jackpot : 1;
    ticket.win_amount = ticket.bets
      .filter((line) => line.game_id === draw.win_number)
      .reduce((sum, line) => sum + line.amount * PAYOUT * multiplier, 0);
    ticket.win_number = draw.win_number;
    ticket.win_card = draw.win_card;
    ticket.drawn = true;
    if (!ticket.isprinter && ticket.win_amount > 0) {
      this.wallets.credit(ticket.user_id, ticket.win_amount);
      ticket.claimed = true;
    }
  }

  // ---------------------------------------------------------------- routes

  bet({ body }) {
    const refuse = (message) => ({ json: { success: false, status: 400, message } });
    if (!this.known(body.user_id)) return refuse('Unauthorized user');
    const round = this.rounds.gamesNo + 1;
    if (this.drawOf(round) || this.rounds.status === DRAW) return refuse('Betting is closed for this round');
    if (!Array.isArray(body.bets) || body.bets.length === 0) return refuse('No bets');
    const lines = [];
    for (const line of body.bets) {
      const id = line && line.game_id;
      const amount = line && line.amount;
      if (!Number.isInteger(id) || id < 1 || id > 12 || !Number.isInteger(amount) || amount < 1) {
        return refuse('Invalid bet line');
      }
      lines.push({ game_id: id, amount });
    }
    const total = lines.reduce((sum, l) => sum + l.amount, 0);
    if (!this.wallets.debit(body.user_id, total)) return refuse('Insufficient wallet balance');
    const at = this.now();
    const ticket = {
      ticket_id: `${this.ticketPrefix}${String(this.nextTicket++).padStart(8, '0')}`,
      user_id: String(body.user_id),
      period_no: round,
      isprinter: body.isprinter === true,
      ticket_time: typeof body.ticket_time === 'string' ? body.ticket_time : minute(at),
      drawtime: typeof body.drawtime === 'string' ? body.drawtime : '',
      bets: lines,
      amount: total,
      win_amount: 0,
      win_number: 0,
      win_card: '',
      drawn: false,
      claimed: false,
    };
    this.tickets.push(ticket);
    return betPlaced(ticket, round, total);
  }

  result({ query }) {
    if (!this.known(query.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    const limit = whole(query.limit, 10);
    const offset = whole(query.offset, 0);
    const listed = [...this.draws].reverse().filter((d) => !query.date || dayOf(d.time) === query.date);
    const page = listed.slice(offset, offset + limit);
    const latest = page[0];
    const winAmount = latest ? this.tickets
      .filter((t) => t.user_id === String(query.user_id) && t.period_no === latest.period_no && t.drawn)
      .reduce((sum, t) => sum + t.win_amount, 0) : 0;
    return { json: { success: true, message: 'Result list', win_amount: winAmount, result_16: page } };
  }

  row(t) {
    return {
      period_no: t.period_no,
      amount: t.amount,
      win_amount: t.win_amount,
      end_amount: t.amount - t.win_amount,
      ticket_id: t.ticket_id,
      win_number: t.win_number,
      drawtime: t.drawtime,
      ticket_time: t.ticket_time,
      // 0 pending, 1 won, 2 lost: what the terminal shows as PENDING, WIN and LOSS.
      status: !t.drawn ? 0 : t.win_amount > 0 ? 1 : 2,
      win_card: t.win_card,
    };
  }

  history({ query }) {
    if (!this.known(query.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    const limit = whole(query.limit, 20);
    const offset = whole(query.offset, 0);
    const all = this.ticketsOf(query.user_id, query.from_date, query.to_date);
    const page = all.slice(offset, offset + limit).map((t) => this.row(t));
    return listReply('Bet history', all.length, 'data', page);
  }

  report({ body }) {
    if (!this.known(body.user_id)) return { json: { start_date: body.start_date ?? '', end_date: body.end_date ?? '', data: null } };
    const all = this.ticketsOf(body.user_id, body.start_date, body.end_date);
    return {
      json: {
        start_date: body.start_date ?? '',
        end_date: body.end_date ?? '',
        data: {
          user_id: Number(body.user_id),
          name: this.account.username,
          ...saleTotals(all, CARD_TICKET),
        },
      },
    };
  }

  unclaimed({ body }) {
    if (!this.known(body.user_id)) return { json: { success: false, message: 'Unauthorized user' } };
    return unclaimedReply(this.tickets, body, CARD_TICKET, 'data', (t) => ({
      period_no: t.period_no,
      total_bet_amount: t.amount,
      total_win_amount: t.win_amount,
      end_amount: t.amount - t.win_amount,
      ticket_id: t.ticket_id,
      win_number: t.win_number,
      drawtime: t.drawtime,
      ticket_time: t.ticket_time,
      status: 1,
    }));
  }

  checkTicket({ body }) {
    const ticket = this.tickets.find((t) => t.ticket_id === String(body.ticket_id ?? ''));
    return claimTicket(ticket, body.user_id, this.wallets, CARD_TICKET);
  }
}

function registerGame(router, context, game) {
  const backend = new CardGameBackend(context, game);
  context[game.name] = backend;
  const route = (path) => game.prefix + path;
  const refusal = (message) => ({ json: { success: false, status: 400, message } });
  router.post(route('bet'), context.faults.wrap(game.name, (r) => backend.bet(r), refusal, backend));
  router.get(route('result'), context.faults.wrap(`${game.name}_result`, (r) => backend.result(r), refusal));
  router.get(route('bet_history'), (r) => backend.history(r));
  router.post(route('user-bets'), (r) => backend.report(r));
  router.post(route('unclaimd_history'), (r) => backend.unclaimed(r));
  router.post(route('check-ticket'), (r) => backend.checkTicket(r));

  // Tests: the ledger, and the next draw ({"win_number", "jackpot"}).
  const loopback = (handler) => (r) => (isLoopback(r.remoteAddress)
    ? handler(r) : { status: 403, json: { message: 'loopback only' } });
  router.get(`/__control/${game.name}/ledger`, loopback(() => ({
    json: { tickets: backend.tickets, draws: backend.draws, wallet: context.wallets.get(context.account.userId) },
  })));
  router.post(`/__control/${game.name}/next-draw`, loopback(({ body }) => {
    backend.forced = { win_number: body.win_number, jackpot: body.jackpot };
    return { json: { next: backend.forced } };
  }));
}

function register(router, context) {
  for (const game of GAMES) registerGame(router, context, game);
}

module.exports = { register, CardGameBackend, GAMES };

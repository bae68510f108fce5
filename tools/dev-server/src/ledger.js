'use strict';

// What the games' ticket ledgers share: a retailer's tickets over a range of days, the totals of
// a sale report, the paging of the unclaimed list and the claim of a ticket. A game names how to read a ticket's stake
// and win, since each game's tickets keep them under their own names.

const dayOf = (text) => String(text || '').slice(0, 10);
const inRange = (day, from, to) => (!from || day >= from) && (!to || day <= to);

// The user's tickets sold on the days from..to (either may be empty: open), newest first.
function ticketsOf(tickets, userId, from, to) {
  return tickets
    .filter((t) => t.user_id === String(userId) && inRange(dayOf(t.ticket_time), from, to))
    .reverse();
}

// A sale report's figures over `sold`; nothing is paid as commission here.
function saleTotals(sold, { stake, win }) {
  const sum = (pick) => sold.reduce((total, t) => total + pick(t), 0);
  const totalBet = sum(stake);
  const totalWin = sum(win);
  const claim = sum((t) => (t.claimed ? win(t) : 0));
  const commission = 0;
  return {
    total_bet: totalBet,
    total_win: totalWin,
    claim,
    unclaim: totalWin - claim,
    end_amount: totalBet - totalWin,
    commission,
    ntp: totalBet - claim - commission,
  };
}

// The won and not yet claimed tickets of the request's user and days: how many there are, and
// the page the request's limit (10 when not a positive integer) and offset ask for.
function unclaimedPage(tickets, body, { win }) {
  const limit = Number.isInteger(body.limit) && body.limit > 0 ? body.limit : 10;
  const offset = Number.isInteger(body.offset) && body.offset > 0 ? body.offset : 0;
  const open = ticketsOf(tickets, body.user_id, body.from_date, body.to_date)
    .filter((t) => t.drawn && win(t) > 0 && !t.claimed);
  return { count: open.length, page: open.slice(offset, offset + limit) };
}

// A successful list reply: how many rows there are in all, and the page of them under `key`.
function listReply(message, count, key, page) {
  return { json: { success: true, message, result_count: count, [key]: page } };
}

// The reply of the unclaimed list: the page of `unclaimedPage`, each ticket as `row` writes it.
function unclaimedReply(tickets, body, ticket, key, row) {
  const { count, page } = unclaimedPage(tickets, body, ticket);
  return listReply('Unclaimed tickets', count, key, page.map(row));
}

// What every game backend holds: its round clock (whose ticks reach its onTick), the wallets, the
// draws and the tickets it sold.
class GameLedger {
  constructor({ rounds, wallets, random = Math.random, now = () => new Date() }) {
    this.rounds = rounds;
    this.wallets = wallets;
    this.random = random;
    this.now = now;
    this.draws = [];    // oldest first
    this.tickets = [];  // in order of sale
    this.forced = null; // the next draw, when a test sets it
    this.nextTicket = 1;
    this.nextDrawId = 1;
    rounds.onTick((payload) => this.onTick(payload));
  }

  ticketsOf(userId, from, to) {
    return ticketsOf(this.tickets, userId, from, to);
  }
}

// The reply to a bet booked on `ticket` for `round`; `extra` adds to what its data names.
function betPlaced(ticket, round, total, extra = {}) {
  const { ticket_id, ticket_time, drawtime } = ticket;
  const data = { ticket_id, period_no: round, ticket_time, drawtime, total_amount: total, ...extra };
  return { json: { success: true, status: 200, message: 'Bet placed successfully', data } };
}

// A claim of `ticket` (undefined when no ticket has the id) by `userId`: a drawn, won and not
// yet claimed ticket of that user is paid into the wallet, once.
function claimTicket(ticket, userId, wallets, { win }) {
  const refused = (message) => ({ json: { success: false, message } });
  if (!ticket || ticket.user_id !== String(userId)) return refused('Invalid ticket id');
  if (!ticket.drawn) return refused('Result not declared yet');
  if (win(ticket) <= 0) return refused('No winning amount on this ticket');
  if (ticket.claimed) return refused('Ticket already claimed');
  ticket.claimed = true;
  const wallet = wallets.credit(ticket.user_id, win(ticket));
  return {
    json: {
      success: true,
      message: `Ticket claimed: ${win(ticket)} points`,
      data: { ticket_id: ticket.ticket_id, win_amount: win(ticket), wallet },
    },
  };
}

module.exports = {
  dayOf, inRange, ticketsOf, saleTotals, unclaimedPage, listReply, unclaimedReply, betPlaced,
  claimTicket, GameLedger,
};

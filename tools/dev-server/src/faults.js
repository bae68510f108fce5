'use strict';

// Fault controls for the bet routes of the three games, so that tests can reproduce what a real
// server and network do to a bet: it is booked (the wallet debited, the ticket in the ledger) and
// then its reply comes late, never, as an HTTP 500, empty, not JSON, or its connection is closed;
// or it is refused without being booked, or lost before it is booked (its connection closed), or
// answered 408 as a server that timed the connection out before the request came; or it is booked
// and answered with every value written as a string ("success":"true"), or under a ticket id past
// 2^63 written as a bare JSON number, or with another "ticket_id" than the one booked ("ticketid":
// the value "ticket_id" of the control, default ""), or inside a reply of "mb" MB (default 50)
// that no terminal should read. The same faults serve the result routes (games
// "rerura_zodaru_result", "ruror12_result" and "quorloJoker_result"), where nothing is booked.
//
//   POST /__control/faults {"game": "ruror12", "fault": "drop", "count": 1, "ms": 0}
//
// arms the next `count` bets of that game (default 1). "ms" is the delay of "late" (default
// 3000). "never" holds the reply until `POST /__control/faults/release` (which sends the booked
// replies) or until the client gives up. "id" (digits) is the next ticket id of "bigid" (default
// 9223372036854775809, one more for each such bet).

const { isLoopback } = require('./listen');

const FAULTS = ['late', 'never', '500', 'empty', 'malformed', 'drop', 'refuse', 'lost', '408',
  'strings', 'bigid', 'huge', 'ticketid'];
const FIRST_BIG_ID = 9223372036854775809n;

// `value` with every number and boolean in it written as a string.
function asStrings(value) {
  if (Array.isArray(value)) return value.map(asStrings);
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, asStrings(v)]));
  }
  return typeof value === 'number' || typeof value === 'boolean' ? String(value) : value;
}
const MALFORMED = '{"success":true,"status":200,"data":{"ticket_id":';

class Faults {
  constructor() {
    this.armed = {}; // game -> [{ fault, ms }], the next bets' faults in order
    this.held = [];  // { game, reply, resolve } of "never" bets
    this.faulted = []; // { game, fault, booked } of every faulted bet, in order
    this.nextBigId = FIRST_BIG_ID;
  }

  arm({ game, fault, count, ms, id, mb, ticket_id: ticketId }) {
    if (typeof game !== 'string' || !FAULTS.includes(fault)) {
      throw Object.assign(new Error(`game and one of ${FAULTS.join(', ')} are needed`), { status: 400 });
    }
    const times = Number.isInteger(count) && count > 0 ? count : 1;
    const delay = Number.isInteger(ms) && ms >= 0 ? ms : 3000;
    if (typeof id === 'string' && /^\d+$/.test(id)) this.nextBigId = BigInt(id);
    const size = Number.isInteger(mb) && mb > 0 && mb <= 1024 ? mb : 50;
    const queue = this.armed[game] || (this.armed[game] = []);
    const named = ticketId === undefined ? '' : ticketId;
    for (let i = 0; i < times; i += 1) queue.push({ fault, ms: delay, mb: size, ticketId: named });
    return this.state();
  }

  clear() {
    this.armed = {};
    return this.release();
  }

  release() {
    const held = this.held;
    this.held = [];
    for (const entry of held) entry.resolve(entry.reply);
    return held.length;
  }

  state() {
    return { armed: this.armed, held: this.held.length, faulted: this.faulted };
  }

  // The bet route `take` (a handler) with the faults of `game` in front of it; `refusal(message)`
  // is the game's own refusal reply; `ledger` holds the game's `tickets` (for "bigid").
  wrap(game, take, refusal, ledger) {
    return async (request) => {
      const queue = this.armed[game];
      const next = queue && queue.shift();
      if (!next) return take(request);
      if (next.fault === 'refuse') {
        this.faulted.push({ game, fault: next.fault, booked: false });
        return refusal('Refused by the test server');
      }
      if (next.fault === '408') {
        this.faulted.push({ game, fault: next.fault, booked: false });
        return { status: 408, text: '', headers: { Connection: 'close' } };
      }
      if (next.fault === 'lost') {
        this.faulted.push({ game, fault: next.fault, booked: false });
        request.req.socket.destroy();
        return new Promise(() => {});
      }
      const reply = await take(request);
      const booked = Boolean(reply && reply.json && (reply.json.success === true || reply.json.status === 200));
      this.faulted.push({ game, fault: next.fault, booked });
      switch (next.fault) {
        case 'late':
          return new Promise((resolve) => setTimeout(() => resolve(reply), next.ms));
        case 'never':
          return new Promise((resolve) => this.held.push({ game, reply, resolve }));
        case '500':
          return { status: 500, json: { success: false, message: 'Internal Server Error' } };
        case 'empty':
          return { status: 200, text: '', headers: { 'Content-Type': 'application/json' } };
        case 'malformed':
          return { status: 200, text: MALFORMED, headers: { 'Content-Type': 'application/json' } };
        case 'strings':
          return { ...reply, json: asStrings(reply.json) };
        case 'bigid':
          return booked ? this.bigId(reply, ledger) : reply;
        case 'huge':
          return Faults.padded(reply, next.mb);
        case 'ticketid':
          return booked ? Faults.renamed(reply, next.ticketId) : reply;
        default: // drop
          request.req.socket.destroy();
          return new Promise(() => {});
      }
    };
  }

  // `reply` as it is, with a string member that brings its body to `mb` MB.
  static padded(reply, mb) {
    const text = JSON.stringify(reply.json);
    const fill = Math.max(0, mb * 1024 * 1024 - text.length - 14);
    const body = `{"padding":"${'x'.repeat(fill)}",${text.slice(1)}`;
    return { status: reply.status || 200, text: body, headers: { 'Content-Type': 'application/json' } };
  }

  // `reply` with its ticket (its "data", else itself) named `ticketId`; the ledger keeps the
  // ticket under the id it booked.
  static renamed(reply, ticketId) {
    const json = JSON.parse(JSON.stringify(reply.json));
    const data = json.data && typeof json.data === 'object' ? json.data : json;
    data.ticket_id = ticketId;
    return { ...reply, json };
  }

  // The booked ticket of `reply` renamed to the next big id, which the reply writes as a bare
  // number (JSON.stringify cannot: a JavaScript number keeps 17 digits).
  bigId(reply, ledger) {
    const data = reply.json.data || reply.json;
    const ticket = ledger && ledger.tickets.find((t) => t.ticket_id === data.ticket_id);
    const id = String(this.nextBigId);
    this.nextBigId += 1n;
    if (ticket) ticket.ticket_id = id;
    data.ticket_id = id;
    const text = JSON.stringify(reply.json).split(`"ticket_id":"${id}"`).join(`"ticket_id":${id}`);
    return { status: reply.status || 200, text, headers: { 'Content-Type': 'application/json' } };
  }
}

function register(router, context) {
  const guarded = (handler) => (r) => (isLoopback(r.remoteAddress)
    ? handler(r) : { status: 403, json: { message: 'loopback only' } });
  const faults = new Faults();
  context.faults = faults;
  router.post('/__control/faults', guarded(({ body }) => ({ json: faults.arm(body) })));
  router.get('/__control/faults', guarded(() => ({ json: faults.state() })));
  router.post('/__control/faults/release', guarded(() => ({ json: { released: faults.release() } })));
  router.post('/__control/faults/clear', guarded(() => ({ json: { released: faults.clear() } })));
}

module.exports = { Faults, FAULTS, register };

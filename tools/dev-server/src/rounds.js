'use strict';

// The round clock of the game-round socket: a betting phase (status 1) counting its seconds down,
// then a draw (status 2), then the next round with a games_no one higher. Every tick sends the
// "broviktc" event to every client, as JSON text.
const BETTING = 1;
const DRAW = 2;

class RoundClock {
  constructor(gameSocket, options, log) {
    this.socket = gameSocket;
    this.log = log;
    this.betSeconds = options.betSeconds;
    this.drawSeconds = options.drawSeconds;
    this.tickMs = options.tickMs;
    this.status = BETTING;
    this.remaining = options.betSeconds;
    this.gamesNo = options.gamesNo;
    this.paused = options.paused;
    this.timer = null;
    this.listeners = [];
    this.schedule();
  }

  payload() {
    return { timerBetTime: this.remaining, timerStatus: this.status, games_no: this.gamesNo };
  }

  // Runs `listener(payload)` for every tick, before it is sent (game backends follow the clock).
  onTick(listener) {
    this.listeners.push(listener);
  }

  // Sends the current second, then moves the clock one second on.
  tick() {
    const payload = this.payload();
    for (const listener of this.listeners) listener(payload);
    this.socket.emit('broviktc', [JSON.stringify(payload)]);
    this.remaining -= 1;
    if (this.remaining < 1) {
      if (this.status === BETTING) {
        this.status = DRAW;
        this.remaining = this.drawSeconds;
      } else {
        this.status = BETTING;
        this.remaining = this.betSeconds;
        this.gamesNo += 1;
      }
    }
    return payload;
  }

  schedule() {
    if (this.timer) clearInterval(this.timer);
    this.timer = this.paused ? null : setInterval(() => this.tick(), this.tickMs);
  }

  state() {
    return {
      ...this.payload(),
      betSeconds: this.betSeconds,
      drawSeconds: this.drawSeconds,
      tickMs: this.tickMs,
      paused: this.paused,
    };
  }

  // Sets any of betSeconds, drawSeconds, tickMs, paused, and the position of the clock:
  // timerBetTime, timerStatus, games_no.
  set(fields) {
    const int = (key, min) => {
      const value = fields[key];
      if (value === undefined) return undefined;
      if (!Number.isInteger(value) || value < min) {
        throw Object.assign(new Error(`${key} must be a whole number of at least ${min}`), { status: 400 });
      }
      return value;
    };
    const bet = int('betSeconds', 1);
    const draw = int('drawSeconds', 1);
    const tickMs = int('tickMs', 10);
    const remaining = int('timerBetTime', 0);
    const status = int('timerStatus', 0);
    const gamesNo = int('games_no', 0);
    if (fields.paused !== undefined && typeof fields.paused !== 'boolean') {
      throw Object.assign(new Error('paused must be true or false'), { status: 400 });
    }
    if (bet !== undefined) this.betSeconds = bet;
    if (draw !== undefined) this.drawSeconds = draw;
    if (status !== undefined) {
      this.status = status;
      if (remaining === undefined) this.remaining = status === DRAW ? this.drawSeconds : this.betSeconds;
    }
    if (remaining !== undefined) this.remaining = remaining;
    if (gamesNo !== undefined) this.gamesNo = gamesNo;
    const reschedule = tickMs !== undefined || fields.paused !== undefined;
    if (tickMs !== undefined) this.tickMs = tickMs;
    if (fields.paused !== undefined) this.paused = fields.paused;
    if (reschedule) this.schedule();
    this.log(`rounds: ${JSON.stringify(this.state())}`);
    return this.state();
  }

  stop() {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }
}

module.exports = { RoundClock, BETTING, DRAW };

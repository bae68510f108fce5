'use strict';

// What the sockets received, for the tests to read through the control endpoint. Bounded, so a
// terminal left running against this server for days does not grow it without end.
const LIMIT = 5000;

class Recorder {
  constructor() {
    this.entries = [];
    this.seq = 0;
  }

  record(socket, event, args, sid) {
    this.entries.push({ seq: ++this.seq, socket, event, args, sid, at: new Date().toISOString() });
    if (this.entries.length > LIMIT) this.entries.splice(0, this.entries.length - LIMIT);
  }

  list(filter = {}) {
    return this.entries.filter((e) => (!filter.socket || e.socket === filter.socket)
      && (!filter.event || e.event === filter.event));
  }

  clear() {
    this.entries = [];
  }
}

module.exports = { Recorder };

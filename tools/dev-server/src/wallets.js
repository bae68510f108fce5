'use strict';

// The point balance of each retailer, in whole points. Every account starts with the
// --start-balance points; games debit stakes and credit wins here.
class Wallets {
  constructor(startBalance) {
    this.startBalance = startBalance;
    this.balances = new Map();
  }

  get(userId) {
    const id = String(userId);
    if (!this.balances.has(id)) this.balances.set(id, this.startBalance);
    return this.balances.get(id);
  }

  set(userId, balance) {
    this.balances.set(String(userId), balance);
    return balance;
  }

  // Takes `amount` when the balance covers it; answers whether it did.
  debit(userId, amount) {
    const balance = this.get(userId);
    if (balance < amount) return false;
    this.balances.set(String(userId), balance - amount);
    return true;
  }

  credit(userId, amount) {
    return this.set(userId, this.get(userId) + amount);
  }
}

module.exports = { Wallets };

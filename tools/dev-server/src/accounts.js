'use strict';

// The demo retailer account this server accepts; options may change its name and password.
function demoAccount(options) {
  return { username: options.demoUser, password: options.demoPassword, userId: '101' };
}

module.exports = { demoAccount };

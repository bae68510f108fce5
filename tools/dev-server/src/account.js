'use strict';

// The account routes: login, logout, password change, profile, the game list with its images,
// and the version check. One demo retailer, kept in memory for the life of the process.

const crypto = require('crypto');

const { lobbySvg } = require('./lobby_art');

// Lobby: two tabs, three games. Image paths use each of the client's address rules.
const GAMES = [
  {
    id: 1, game_name: 'Wheel Games', game_image: '/images/tab_wheels.svg',
    sub_games: [{ id: 11, sub_game_name: 'Rerura Zodaru', sub_game_image: '/images/rerura_zodaru.svg' }],
  },
  {
    id: 2, game_name: 'Card Games', game_image: 'images/tab_cards.svg',
    sub_games: [
      { id: 13, sub_game_name: 'Quorlo 12', sub_game_image: '/images/ruror12.svg' },
      { id: 7, sub_game_name: 'Quorlo Joker Timer', sub_game_image: 'images/quorlo_joker.svg' },
    ],
  },
];

function register(router, context) {
  const { demo, options, log } = context;
  const account = {
    userId: demo.userId,
    username: demo.username,
    password: demo.password,
    // A wallet text a test set that is not a number; else the shared wallet is served.
    walletOverride: undefined,
    status: 1,
    deviceId: null,
    loggedIn: false,
    // A device that logs in with the same account right after the next terminal's login.
    secondLogin: null,
  };
  context.account = account;

  const sameText = (a, b) => typeof a === 'string' && typeof b === 'string'
    && a.length === b.length && crypto.timingSafeEqual(Buffer.from(a), Buffer.from(b));

  router.post('/api/login', ({ body }) => {
    const username = typeof body.username === 'string' ? body.username : '';
    // The terminal sends the user name in capitals; names compare without case.
    if (username.toLowerCase() !== account.username.toLowerCase() || !sameText(body.password, account.password)) {
      log(`account: login refused for "${username}"`);
      return { json: { success: false, message: 'Invalid username or password' } };
    }
    account.deviceId = typeof body.device_id === 'string' ? body.device_id : null;
    account.loggedIn = true;
    log(`account: "${account.username}" logged in on device ${account.deviceId}`);
    if (account.secondLogin !== null) {
      account.deviceId = account.secondLogin;
      account.secondLogin = null;
      log(`account: "${account.username}" logged in again on device ${account.deviceId}`);
    }
    return { json: { success: true, id: Number(account.userId), message: 'Login successful' } };
  });

  router.post('/api/logout', ({ body }) => {
    if (String(body.user_id) === account.userId) account.loggedIn = false;
    log(`account: logout of user ${body.user_id}`);
    return { json: { success: true, message: 'Logged out' } };
  });

  router.post('/api/change-password', ({ body }) => {
    if (String(body.user_id) !== account.userId || !account.loggedIn) {
      return { json: { success: false, message: 'Session expired, please login again' } };
    }
    if (!sameText(body.old_password, account.password)) {
      return { json: { success: false, message: 'Old password is incorrect' } };
    }
    if (typeof body.newpassword !== 'string' || body.newpassword !== body.confirm_password) {
      return { json: { success: false, message: 'Passwords do not match' } };
    }
    account.password = body.newpassword;
    log(`account: password of user ${account.userId} changed`);
    return { json: { status: true, message: 'Password changed successfully' } };
  });

  router.get(/^\/api\/profile\/(?<id>[^/]+)$/, ({ params }) => {
    if (decodeURIComponent(params.id) !== account.userId || !account.loggedIn) {
      return { status: 404, json: { success: false, message: 'User not found' } };
    }
    return {
      json: {
        success: true,
        message: 'Profile fetched',
        data: {
          id: Number(account.userId),
          username: account.username.toUpperCase(),
          name: 'Demo Retailer',
          status: account.status,
          wallet: account.walletOverride !== undefined
            ? account.walletOverride
            : context.wallets.get(account.userId).toFixed(2),
          device_id: account.deviceId,
        },
      },
    };
  });

  router.get('/api/main-games-list', () => ({
    json: { success: true, message: 'Games fetched', data: GAMES },
  }));

  router.get(/^\/images\/(?<name>[a-z_0-9]+)\.svg$/, ({ params }) => {
    const svg = lobbySvg(params.name);
    if (!svg) return { status: 404, text: 'no such image' };
    return { status: 200, text: svg, headers: { 'Content-Type': 'image/svg+xml' } };
  });

  router.get('/api/app/version', ({ query }) => {
    if (query.platform !== 'windows') return { status: 400, json: { success: false, message: 'unknown platform' } };
    return {
      json: {
        success: true,
        version: options.appVersion,
        downloadUrl: options.updateUrl,
        mandatory: false,
        releaseNotes: options.releaseNotes,
      },
    };
  });

  // Tests: change the demo account (wallet, status, device binding, a second login).
  router.post('/__control/account', ({ body, remoteAddress }) => {
    const { isLoopback } = require('./listen');
    if (!isLoopback(remoteAddress)) return { status: 403, json: { message: 'loopback only' } };
    if (body.wallet !== undefined) {
      const points = typeof body.wallet === 'string' || typeof body.wallet === 'number'
        ? Number(body.wallet) : NaN;
      if (body.wallet !== '' && Number.isFinite(points)) {
        context.wallets.set(account.userId, points);
        account.walletOverride = undefined;
      } else {
        account.walletOverride = body.wallet;
      }
    }
    if (body.status !== undefined) account.status = body.status;
    if (body.device_id !== undefined) account.deviceId = body.device_id;
    if (body.second_login !== undefined) {
      account.secondLogin = typeof body.second_login === 'string' ? body.second_login : null;
    }
    return {
      json: { ...account, password: undefined, wallet: context.wallets.get(account.userId) },
    };
  });
}

module.exports = { register };

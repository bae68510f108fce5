'use strict';

// Command-line options, each with an environment variable as fallback. A port of 0 picks a free one.
const SPEC = {
  restPort: { flag: '--rest-port', env: 'TAMVI_DEV_REST_PORT', type: 'int', def: 4100 },
  gamePort: { flag: '--game-port', env: 'TAMVI_DEV_GAME_PORT', type: 'int', def: 4101 },
  presencePort: { flag: '--presence-port', env: 'TAMVI_DEV_PRESENCE_PORT', type: 'int', def: 4102 },
  gamePath: { flag: '--game-path', env: 'TAMVI_DEV_GAME_PATH', type: 'string', def: '/socket.io' },
  presencePath: {
    flag: '--presence-path', env: 'TAMVI_DEV_PRESENCE_PATH', type: 'string', def: '/logout-socket.io',
  },
  betSeconds: { flag: '--bet-seconds', env: 'TAMVI_DEV_BET_SECONDS', type: 'int', def: 120, min: 1 },
  drawSeconds: { flag: '--draw-seconds', env: 'TAMVI_DEV_DRAW_SECONDS', type: 'int', def: 20, min: 1 },
  tickMs: { flag: '--tick-ms', env: 'TAMVI_DEV_TICK_MS', type: 'int', def: 1000, min: 10 },
  gamesNo: { flag: '--games-no', env: 'TAMVI_DEV_GAMES_NO', type: 'int', def: 1000 },
  paused: { flag: '--paused', env: 'TAMVI_DEV_PAUSED', type: 'bool', def: false },
  pingInterval: { flag: '--ping-interval', env: 'TAMVI_DEV_PING_INTERVAL', type: 'int', def: 25000, min: 10 },
  pingTimeout: { flag: '--ping-timeout', env: 'TAMVI_DEV_PING_TIMEOUT', type: 'int', def: 20000, min: 10 },
  tlsCert: { flag: '--tls-cert', env: 'TAMVI_DEV_TLS_CERT', type: 'string', def: '' },
  tlsKey: { flag: '--tls-key', env: 'TAMVI_DEV_TLS_KEY', type: 'string', def: '' },
  demoUser: { flag: '--demo-user', env: 'TAMVI_DEV_DEMO_USER', type: 'string', def: 'demo' },
  demoPassword: { flag: '--demo-password', env: 'TAMVI_DEV_DEMO_PASSWORD', type: 'string', def: 'demo1234' },
  appVersion: { flag: '--app-version', env: 'TAMVI_DEV_APP_VERSION', type: 'string', def: '1.2.0' },
  updateUrl: { flag: '--update-url', env: 'TAMVI_DEV_UPDATE_URL', type: 'string', def: '' },
  releaseNotes: { flag: '--release-notes', env: 'TAMVI_DEV_RELEASE_NOTES', type: 'string', def: '' },
  startBalance: {
    flag: '--start-balance', env: 'TAMVI_DEV_START_BALANCE', type: 'int', def: 10000,
  },
  exitWithStdin: { flag: '--exit-with-stdin', env: 'TAMVI_DEV_EXIT_WITH_STDIN', type: 'bool', def: false },
  quiet: { flag: '--quiet', env: 'TAMVI_DEV_QUIET', type: 'bool', def: false },
};

function convert(name, spec, text) {
  if (spec.type === 'string') return text;
  if (spec.type === 'bool') {
    if (text === undefined || text === '' || /^(1|true|yes|on)$/i.test(text)) return true;
    if (/^(0|false|no|off)$/i.test(text)) return false;
    throw new Error(`${spec.flag}: expected true or false, got "${text}"`);
  }
  if (!/^\d+$/.test(String(text))) throw new Error(`${spec.flag}: expected a whole number, got "${text}"`);
  const value = Number(text);
  if (spec.min !== undefined && value < spec.min) throw new Error(`${spec.flag}: at least ${spec.min}`);
  if (name.endsWith('Port') && value > 65535) throw new Error(`${spec.flag}: not a port: ${value}`);
  return value;
}

function usage() {
  const lines = ['Usage: node server.js [options]', ''];
  for (const spec of Object.values(SPEC)) {
    const arg = spec.type === 'bool' ? '' : ' VALUE';
    lines.push(`  ${(spec.flag + arg).padEnd(26)} env ${spec.env.padEnd(26)} default ${JSON.stringify(spec.def)}`);
  }
  return lines.join('\n');
}

function parseOptions(argv, env) {
  const options = {};
  for (const [name, spec] of Object.entries(SPEC)) {
    options[name] = env[spec.env] !== undefined && env[spec.env] !== ''
      ? convert(name, spec, env[spec.env]) : spec.def;
  }
  const byFlag = new Map(Object.entries(SPEC).map(([name, spec]) => [spec.flag, name]));
  for (let i = 0; i < argv.length; ++i) {
    let arg = argv[i];
    if (arg === '--help' || arg === '-h') return { help: usage() };
    let inline;
    const eq = arg.indexOf('=');
    if (eq > 0) {
      inline = arg.slice(eq + 1);
      arg = arg.slice(0, eq);
    }
    const name = byFlag.get(arg);
    if (!name) throw new Error(`unknown option ${arg}\n${usage()}`);
    const spec = SPEC[name];
    if (spec.type === 'bool') {
      options[name] = convert(name, spec, inline);
    } else {
      const text = inline !== undefined ? inline : argv[++i];
      if (text === undefined) throw new Error(`${arg} needs a value`);
      options[name] = convert(name, spec, text);
    }
  }
  if (Boolean(options.tlsCert) !== Boolean(options.tlsKey)) {
    throw new Error('--tls-cert and --tls-key go together');
  }
  return options;
}

module.exports = { parseOptions, usage };

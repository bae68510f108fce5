'use strict';

// The REST listener: a route table of method + path (a string, or a RegExp whose groups become
// `params`) to a handler. A handler gets { req, url, query, params, body, remoteAddress } and returns
// (or resolves to) { status, json } or { status, text, headers }; a thrown error becomes a 500.
// Feature modules add their routes with `router.add(...)`.

const MAX_BODY = 1024 * 1024;

class Router {
  constructor() {
    this.routes = [];
  }

  add(method, path, handler) {
    this.routes.push({ method: method.toUpperCase(), path, handler });
    return this;
  }

  get(path, handler) { return this.add('GET', path, handler); }
  post(path, handler) { return this.add('POST', path, handler); }

  match(method, pathname) {
    let pathKnown = false;
    for (const route of this.routes) {
      let params = null;
      if (typeof route.path === 'string') {
        if (route.path === pathname) params = {};
      } else {
        const m = route.path.exec(pathname);
        if (m) params = { ...m.groups, _: m.slice(1) };
      }
      if (!params) continue;
      pathKnown = true;
      if (route.method === method) return { route, params };
    }
    return { pathKnown };
  }
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY) {
        reject(Object.assign(new Error('body too large'), { status: 413 }));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function send(res, reply) {
  const status = reply.status || 200;
  if (reply.json !== undefined) {
    const body = JSON.stringify(reply.json);
    res.writeHead(status, { 'Content-Type': 'application/json; charset=UTF-8', ...reply.headers });
    res.end(body);
  } else {
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=UTF-8', ...reply.headers });
    res.end(reply.text || '');
  }
}

function createHandler(router, log) {
  return async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    try {
      const found = router.match(req.method, url.pathname);
      if (!found.route) {
        send(res, found.pathKnown
          ? { status: 405, json: { success: false, message: 'Method not allowed' } }
          : { status: 404, json: { success: false, message: 'Not found' } });
        return;
      }
      const raw = await readBody(req);
      let body = {};
      if (raw.length > 0) {
        try {
          body = JSON.parse(raw);
        } catch {
          send(res, { status: 400, json: { success: false, message: 'Body is not JSON' } });
          return;
        }
      }
      const reply = await found.route.handler({
        req,
        url,
        query: Object.fromEntries(url.searchParams),
        params: found.params,
        body,
        remoteAddress: req.socket.remoteAddress,
      });
      send(res, reply || { status: 204 });
    } catch (error) {
      log(`rest: ${req.method} ${url.pathname} failed: ${error.message}`);
      send(res, { status: error.status || 500, json: { success: false, message: error.message } });
    }
  };
}

module.exports = { Router, createHandler };

// Runs the wasm HTTP check (tests/web/http_fetch_check.cpp) under node against a server on
// 127.0.0.1. Node has no XMLHttpRequest, which the page's fetch is built on, so a small one on
// node's http module stands in: only what emscripten's fetch uses (GET, a timeout, the reply as an
// ArrayBuffer, the headers, abort).
//   node --no-experimental-fetch tests/web/http-fetch.js build/web/canopy-web-http-check.js
'use strict';
const http = require('http');
const net = require('net');
const path = require('path');

class XMLHttpRequest {
  constructor() {
    this.readyState = 0;
    this.status = 0;
    this.statusText = '';
    this.response = null;
    this.responseType = '';
    this.timeout = 0;
    this.withCredentials = false;
    this._headers = {};
  }
  open(method, url) {
    this._method = method;
    this._url = url;
    this._set(1);
  }
  setRequestHeader(name, value) { this._headers[name] = value; }
  overrideMimeType() {}
  getAllResponseHeaders() {
    if (!this._reply) return '';
    return Object.entries(this._reply.headers).map(([k, v]) => k + ': ' + v + '\r\n').join('');
  }
  getResponseHeader(name) { return this._reply ? this._reply.headers[name.toLowerCase()] || null : null; }
  abort() {
    this._done = true;
    if (this._request) this._request.destroy();
    this.readyState = 0;
  }
  _set(state) {
    this.readyState = state;
    if (this.onreadystatechange) this.onreadystatechange({});
  }
  _fail(kind) {
    if (this._done) return;
    this._done = true;
    clearTimeout(this._timer);
    this.status = 0;
    // As a browser does: the state change comes before the error or timeout event.
    this._set(4);
    const handler = kind === 'timeout' ? this.ontimeout : this.onerror;
    if (handler) handler({});
  }
  send() {
    this._request = http.request(this._url, {method: this._method, headers: this._headers}, (reply) => {
      this._reply = reply;
      this.status = reply.statusCode;
      this.statusText = reply.statusMessage;
      this._set(2);
      const chunks = [];
      const total = Number(reply.headers['content-length'] || 0);
      let loaded = 0;
      reply.on('data', (chunk) => {
        chunks.push(chunk);
        loaded += chunk.length;
        this._set(3);
        if (this.onprogress && !this._done) this.onprogress({loaded: loaded, total: total});
      });
      reply.on('error', () => this._fail('error'));
      reply.on('end', () => {
        if (this._done) return;
        this._done = true;
        clearTimeout(this._timer);
        const bytes = Buffer.concat(chunks);
        this.response = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
        this._set(4);
        if (this.onload) this.onload({loaded: bytes.length, total: bytes.length});
      });
    });
    this._request.on('error', () => this._fail('error'));
    if (this.timeout > 0) {
      this._timer = setTimeout(() => {
        this._request.destroy();
        this._fail('timeout');
      }, this.timeout);
    }
    this._request.end();
  }
}
global.XMLHttpRequest = XMLHttpRequest;

const routes = {
  '/bytes': (res) => {
    res.writeHead(200, {'Content-Type': 'application/octet-stream'});
    res.end(Buffer.from([0x61, 0x00, 0x62, 0xff, 0x80, 0x7a]));
  },
  '/missing': (res) => {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('nope');
  },
  '/big': (res) => res.end('x'.repeat(2000)),
  '/cap': (res) => res.end('x'.repeat(1000)),
  // Announces 5 MB and sends them slowly: only refusing on the announcement answers in time.
  '/huge': (res) => {
    res.writeHead(200, {'Content-Length': 5000000});
    res.write('x'.repeat(100));
    const timer = setInterval(() => res.write('x'.repeat(100)), 200);
    res.on('close', () => clearInterval(timer));
  },
  '/slow': (res) => setTimeout(() => res.end('late'), 2000),
  // A 200 and the start of its body, then nothing more.
  '/stalled': (res) => {
    res.writeHead(200, {'Content-Length': 100});
    res.write('x'.repeat(10));
  },
  // Replies after 0.5 s unless the client closed the connection before.
  '/abandoned': (res, req) => {
    const timer = setTimeout(() => {
      abandoned = 'replied';
      res.end('late');
    }, 500);
    req.socket.on('close', () => {
      clearTimeout(timer);
      if (abandoned === 'waiting') abandoned = 'closed';
    });
  },
  '/abandoned-closed': (res) => res.end(abandoned),
};
let abandoned = 'waiting';
const server = http.createServer((req, res) => (routes[req.url] || routes['/missing'])(res, req));

// A port nobody listens on: bound, then closed.
function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

server.listen(0, '127.0.0.1', async () => {
  const base = 'http://127.0.0.1:' + server.address().port;
  const closed = 'http://127.0.0.1:' + (await freePort()) + '/';
  process.argv = [process.argv[0], process.argv[2], base, closed];
  // The module exits the process with the check's code; the server must not hold it open.
  server.unref();
  require(path.resolve(process.argv[1]));
});

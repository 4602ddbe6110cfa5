// Serves the web build's files (static, as any web server would) on 127.0.0.1 only.
// Usage: node web/serve.js DIR [PORT]   (PORT 0 or none: a free one); prints the address.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon" };

// Starts serving `dir`; calls back with the address once listening.
function serve(dir, port, ready) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end("bad address");
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    // Only files under the served folder, whatever the address says.
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(404).end("not found");
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404).end("not found");
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                                "Content-Length": stat.size, "Cache-Control": "no-cache" });
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  server.listen(port, "127.0.0.1", () => ready(`http://127.0.0.1:${server.address().port}/`));
  return server;
}

if (require.main === module) {
  serve(process.argv[2] || ".", Number(process.argv[3] || 0), (address) => {
    console.log(`Swampjaw is served at ${address}`);
    console.log("Open it in a browser; Ctrl+C stops the server.");
  });
}
module.exports = { serve };

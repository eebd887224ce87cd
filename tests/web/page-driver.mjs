// Headless chromium driving the page: shared by the browser test and the page benchmark.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// The installed chromium, if any.
export function findChromium() {
  const candidates = [process.env.ISLES_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  return candidates.find((file) => file && existsSync(file));
}

// puppeteer-core when NODE_PATH reaches it, else null.
export function loadPuppeteer() {
  try {
    return createRequire(import.meta.url)('puppeteer-core');
  } catch {
    return null;
  }
}

// Serves the build folder on 127.0.0.1 (any free port), and each of files under its name.
export function serve(buildFolder, files = {}) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
    '.png': 'image/png',
  };
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
    const file = files[name] ?? path.join(buildFolder, path.basename(name));
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Headless chromium with software WebGL 2 (swiftshader).
export function launch(puppeteer, chromium, userDataDir) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir });
}

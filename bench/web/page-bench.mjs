// The browser build's figures: the size of what a player downloads, how soon the page shows its
// first frame, and the frame rate on level 1, in headless chromium with software WebGL 2.
//   node bench/web/page-bench.mjs BUILD_FOLDER [LOADS] [SECONDS]
// scripts/web.sh bench builds the page and runs this with puppeteer-core reachable.
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { findChromium, launch, loadPuppeteer, serve } from '../../tests/web/page-driver.mjs';

const [buildFolder, loadsText = '5', secondsText = '5'] = process.argv.slice(2);
const loads = Number(loadsText);
const seconds = Number(secondsText);
const chromium = findChromium();
const puppeteer = loadPuppeteer();
if (!buildFolder || !chromium || !puppeteer) {
  console.error('usage: node bench/web/page-bench.mjs BUILD_FOLDER [LOADS] [SECONDS] (needs chromium and puppeteer-core)');
  process.exit(2);
}

const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
const sizes = Object.fromEntries(['isles.wasm', 'isles.data', 'isles.js', 'recast-navigation.mjs']
  .map((file) => [file, statSync(path.join(buildFolder, file)).size]));
const download = Object.values(sizes).reduce((sum, size) => sum + size, 0);
for (const [file, size] of Object.entries(sizes)) {
  console.log(`size      ${file.padEnd(22)} ${megabytes(size)} MB`);
}
console.log(`size      wasm + data            ${megabytes(sizes['isles.wasm'] + sizes['isles.data'])} MB (target < 8)`);
console.log(`size      whole download         ${megabytes(download)} MB`);

const scratch = mkdtempSync(path.join(tmpdir(), 'isles-bench-'));
const server = await serve(buildFolder);
const browser = await launch(puppeteer, chromium, path.join(scratch, 'profile'));
try {
  const url = `http://127.0.0.1:${server.address().port}/isles.html?level=1`;
  // Each load in a fresh page of a warm browser: the figure is the page's own clock (from the
  // start of its navigation) at the first frame drawn.
  const firstFrames = [];
  let page = null;
  for (let i = 0; i < loads; ++i) {
    await page?.close();
    page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, hasTouch: true, isMobile: true });
    await page.goto(url);
    await page.waitForFunction(() => Module.islesFirstFrame, { timeout: 60000 });
    firstFrames.push(await page.evaluate(() => Module.islesFirstFrame));
  }
  firstFrames.sort((a, b) => a - b);
  const median = firstFrames[Math.floor(firstFrames.length / 2)];
  console.log(`load      first frame, median    ${median.toFixed(0)} ms of ${loads} loads ` +
    `(${firstFrames.map((ms) => ms.toFixed(0)).join(', ')}; target < 1500)`);

  // A reload: the old page hands its GPU context back as it goes, or the new one waits for it.
  const reloadStart = Date.now();
  await page.reload();
  await page.waitForFunction(() => Module.islesFirstFrame, { timeout: 60000 });
  console.log(`load      reload to first frame  ${Date.now() - reloadStart} ms`);

  // The game's own frame count over a stretch of the page's clock, the character standing.
  const rate = await page.evaluate(async (span) => {
    const frames = () => Module.summary().frames;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const startFrames = frames();
    const start = performance.now();
    await new Promise((resolve) => setTimeout(resolve, span * 1000));
    return (frames() - startFrames) / ((performance.now() - start) / 1000);
  }, seconds);
  console.log(`frames    level 1                ${rate.toFixed(1)} per second over ${seconds} s (target >= 30)`);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

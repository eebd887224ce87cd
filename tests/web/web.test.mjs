// The browser build against the desktop one: the node command line plays the same runs (the same
// summary, byte for byte) and vibrates for each haptic pulse; the page in headless chromium shows
// the same picture,
// opens its sound, walks the character under a touch drag and keeps its preferences over a reload.
//   ISLES_WEB_BUILD  folder with isles.html, isles.js, isles.wasm, isles.data and isles-node.js
//   ISLES_NATIVE     the desktop isles executable
// scripts/web.sh test sets both and makes puppeteer-core loadable.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { findChromium, launch, loadPuppeteer, serve } from './page-driver.mjs';

const webBuild = process.env.ISLES_WEB_BUILD;
const native = process.env.ISLES_NATIVE;
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const walk = path.join(repo, 'scripts/walk.json');
const scratch = mkdtempSync(path.join(tmpdir(), 'isles-web-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

function runSummary(program, args, prefs) {
  return execFileSync(program[0], [...program.slice(1), 'run', ...args, '--prefs', prefs], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  });
}

let runs = 0;
function summaries(args) {
  const node = [process.execPath, '--no-experimental-fetch', path.join(webBuild, 'isles-node.js')];
  runs += 1;
  const expected = runSummary([native], args, path.join(scratch, `native-${runs}.sqlite`));
  const actual = runSummary(node, args, path.join(scratch, `node-${runs}.sqlite`));
  assert.ok(expected.includes('"frames"'), expected);
  return { expected, actual };
}

// A copy of the game's content with level 1 changed by edit (its objects list in, out).
function contentWithLevel1(name, edit) {
  const content = path.join(scratch, name);
  cpSync(path.join(repo, 'content'), content, { recursive: true });
  const level = path.join(content, 'scenes/Level1.json');
  const scene = JSON.parse(readFileSync(level, 'utf8'));
  scene.objects = edit(scene.objects);
  writeFileSync(level, JSON.stringify(scene));
  return content;
}

// Level 1's character put beside the first enemy, which then walks over the navigation mesh to
// strike it.
const chaseContent = () => contentWithLevel1('chase', (objects) => objects.map((object) =>
  object.name === 'Player' ? { ...object, transform: { ...object.transform, position: [9, 0, 25.5] } } : object));
// Level 1 without its walking enemies: no navigation mesh is made.
const withoutWalkersContent = () => contentWithLevel1('without-walkers',
  (objects) => objects.filter((object) => object.name !== 'Enemies'));

test('on the model gallery the node build prints the same run summary as the desktop build', () => {
  const args = ['--scene', 'ModelGallery', '--seconds', '2'];
  const { expected, actual } = summaries(args);
  assert.equal(actual, expected, `isles run ${args.join(' ')}`);
});

// Level 1 played on: walking and chopping, the boot scene, an enemy chasing the character over the
// navigation mesh, and level 1 without its walking enemies chopped for a minute, felled trees'
// pieces flying and turning. The summaries match byte for byte, the state hash (every object's
// place and rotation) included.
test('on level 1 the node build plays like the desktop build, its enemies walking the mesh', () => {
  const cases = [
    ['--level', '1', '--input', walk, '--seconds', '6'],
    ['--seconds', '3', '--seed', '11'],
    ['--level', '1', '--content', chaseContent(), '--seconds', '6'],
    ['--level', '1', '--content', withoutWalkersContent(), '--input', walk, '--seconds', '60'],
  ];
  const played = cases.map((args) => {
    const { expected, actual } = summaries(args);
    assert.equal(actual, expected, `isles run ${args.join(' ')}`);
    const summary = JSON.parse(actual);
    assert.equal(summary.errors, 0, actual);
    return summary;
  });
  // The chase: enemies that stood still would leave the character unhurt.
  const chased = played[2].player;
  assert.ok(chased.health < chased.maxHealth, JSON.stringify(chased));
});

// The browser's Recast and Detour are a later release than the desktop's (Debian's); the bridge
// asks them for the desktop's mesh. Each level's mesh is made once its scene loads, so one frame
// shows it: the same polygons and corners and the same walks over them, to the bit.
test('on each level the node build makes and walks the desktop build\'s navigation mesh', () => {
  for (const scene of [['--level', '1'], ['--level', '2'], ['--level', '3'], ['--scene', 'Meadow']]) {
    const args = [...scene, '--frames', '1'];
    const { expected, actual } = summaries(args);
    const { nav } = JSON.parse(expected);
    assert.ok(nav?.polygons > 0 && nav.vertices > 0, expected);
    assert.deepEqual(JSON.parse(actual).nav, nav, `isles run ${args.join(' ')}`);
  }
});

test('each haptic pulse of the node build vibrates the device once', () => {
  // A stand-in for the phone's vibrator, loaded before the game, counts the calls.
  const vibrator = path.join(scratch, 'vibrator.cjs');
  const calls = path.join(scratch, 'vibrations.json');
  writeFileSync(vibrator, `const calls = [];
globalThis.navigator = { vibrate: (ms) => { calls.push(ms); return true; } };
process.on('exit', () => require('fs').writeFileSync(${JSON.stringify(calls)}, JSON.stringify(calls)));`);
  const events = path.join(scratch, 'haptic-events.jsonl');
  execFileSync(process.execPath, ['--no-experimental-fetch', '--require', vibrator, path.join(webBuild, 'isles-node.js'),
    'run', '--level', '1', '--input', walk, '--seconds', '6', '--events', events,
    '--prefs', path.join(scratch, 'haptic.sqlite')], { stdio: 'ignore' });
  const pulses = readFileSync(events, 'utf8').split('\n').filter((line) => line.includes('"kind":"haptic"'));
  const vibrations = JSON.parse(readFileSync(calls, 'utf8'));
  assert.ok(pulses.length > 0, 'the chop plays haptic pulses');
  assert.equal(vibrations.length, pulses.length);
  assert.ok(vibrations.every((ms) => ms > 0 && ms <= 50), JSON.stringify(vibrations));
});

const chromium = findChromium();
const puppeteer = loadPuppeteer();
const skipBrowser = !chromium ? 'chromium is not installed' : !puppeteer ? 'puppeteer-core is not installed' : false;
if (skipBrowser) {
  console.log(`# browser test skipped: ${skipBrowser}`);
}

test('the page plays in headless chromium like the desktop game', { skip: skipBrowser }, async (t) => {
  const width = 360;
  const height = 640;
  const shot = path.join(scratch, 'native.png');
  execFileSync(native, ['shot', '--level', '1', '--at', '2', '--size', `${width}x${height}`, '--out', shot,
    '--prefs', path.join(scratch, 'shot.sqlite')], { stdio: 'ignore' });
  const server = await serve(webBuild, { 'native.png': shot });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, chromium, path.join(scratch, 'profile'));
  t.after(async () => {
    await browser.close();
    server.close();
  });
  // A portrait phone screen that reports touch. Each game gets a page of its own, so that one
  // test's touches and preferences do not carry into the next.
  let page = null;
  const problems = [];
  const openPage = async () => {
    await page?.close();
    page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
    page.on('pageerror', (error) => problems.push(error.message));
  };
  await openPage();
  const summary = () => page.evaluate(() => Module.summary());

  await t.test('the first frame matches the desktop screenshot of the same moment', async () => {
    await page.goto(`${origin}/isles.html?level=1&at=2`);
    await page.waitForFunction(() => Module.islesHeld || Module.islesFailed, { timeout: 60000 });
    assert.deepEqual(problems, []);
    assert.equal(await page.evaluate(() => Module.islesFailed ?? false), false);
    // No error on the way, the navigation mesh's included, and the sound device is open (the
    // browser resumes its audio at the first touch).
    assert.equal((await summary()).errors, 0);
    assert.equal(await page.evaluate(() => Boolean(Module.SDL2?.audioContext)), true);
    const picture = (await page.screenshot({ encoding: 'base64' })).toString();
    // The mean difference per channel (0-255), and the share of pixels that no pixel of the other
    // picture within one pixel's distance comes near: edges drawn a pixel apart by the two
    // rasterisers count in the mean only.
    const difference = await page.evaluate(async (own) => {
      const pixels = async (source) => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const a = await pixels(`data:image/png;base64,${own}`);
      const b = await pixels('/native.png');
      if (a.width !== b.width || a.height !== b.height) {
        return { size: `${a.width}x${a.height} against ${b.width}x${b.height}` };
      }
      const { width, height } = a;
      const distance = (i, j) => Math.max(...[0, 1, 2].map((c) => Math.abs(a.data[i + c] - b.data[j + c])));
      let total = 0;
      let unmatched = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const i = (y * width + x) * 4;
          total += [0, 1, 2].reduce((sum, c) => sum + Math.abs(a.data[i + c] - b.data[i + c]), 0);
          let nearest = 255;
          for (let dy = -1; dy <= 1 && nearest > 40; ++dy) {
            for (let dx = -1; dx <= 1 && nearest > 40; ++dx) {
              const nx = Math.min(width - 1, Math.max(0, x + dx));
              const ny = Math.min(height - 1, Math.max(0, y + dy));
              nearest = Math.min(nearest, distance(i, (ny * width + nx) * 4));
            }
          }
          unmatched += nearest > 40 ? 1 : 0;
        }
      }
      return { mean: total / (width * height * 3), unmatched: unmatched / (width * height) };
    }, picture);
    assert.equal(difference.size, undefined, difference.size);
    // Seen: a mean of 2.5 and 2.9 % unmatched (the island rims and glyph edges); a missing scene,
    // interface or layout is far beyond either.
    assert.ok(difference.mean < 4 && difference.unmatched < 0.05, JSON.stringify(difference));
  });

  await t.test('a touch drag walks the character', async () => {
    await openPage();
    await page.goto(`${origin}/isles.html?level=1`);
    await page.waitForFunction(() => Module.islesFirstFrame, { timeout: 60000 });
    const before = (await summary()).player.position;
    await page.touchscreen.touchStart(width / 2, height * 0.6);
    // Few moves: under software rendering chromium takes seconds to deliver each one.
    await page.touchscreen.touchMove(width / 2, height * 0.6 - 40);
    await page.touchscreen.touchMove(width / 2, height * 0.6 - 80);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.touchscreen.touchEnd();
    const after = (await summary()).player.position;
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    assert.ok(moved > 0.5, `moved ${moved} from ${before} to ${after}`);
    assert.deepEqual(problems, []);
  });

  await t.test('preferences survive a reload', async () => {
    // Each start of a level counts an attempt in the preferences: a kept count goes up by one.
    const kept = (await summary()).prefs;
    assert.equal(typeof kept.Attempt, 'number', JSON.stringify(kept));
    await page.waitForFunction(() => Module.islesPrefsSynced > 0, { timeout: 30000 });
    await page.reload();
    await page.waitForFunction(() => Module.islesFirstFrame, { timeout: 90000 });
    assert.equal((await summary()).prefs.Attempt, kept.Attempt + 1);
  });
});

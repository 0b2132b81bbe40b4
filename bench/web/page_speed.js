#!/usr/bin/env node
// Speed of the browser build in a headless Chromium (a benchmark: it prints
// figures, it asserts nothing).
//
//   node bench/web/page_speed.js URL startup [RUNS]
//       time from navigation to the end of the first frame, and to the end of
//       the first frame that shows the title (fresh browser profile each run)
//   node bench/web/page_speed.js URL frames SECONDS
//       cost of one frame (update + draw, one pass of the game's frame
//       function) on the title: median and p99 over SECONDS
//   node bench/web/page_speed.js URL deal
//       the same over the deal: from the start tap to the hand's start line
//   node bench/web/page_speed.js URL autoplay N T
//       the page's autoplay of N hands at calendar time T: its closing line
//       (hands per minute of wall time, per-step costs)
//   node bench/web/page_speed.js URL transfer
//       a first visit (fresh profile) until the title's first frame: bytes
//       over the wire per file and in all, with each file's encoding
//
// The frame hooks are the runtime's own pre/post main-loop callbacks, set
// before the game starts; the page itself is unchanged.
'use strict';
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const [url, mode, arg] = process.argv.slice(2);

// Records the performance clock around every frame of the game.
function hookFrames() {
  window.__frames = [];
  let start = 0;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => { const end = performance.now(); window.__frames.push([end, end - start]); };
    },
  });
}

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

async function openPage(browser, query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(hookFrames);
  await page.goto(url + (query || ''));
  return { context, page };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader'],
  });
  try {
    if (mode === 'startup') {
      const runs = Number(arg || 5);
      const first = [];
      for (let i = 0; i < runs; ++i) {
        const { context, page } = await openPage(browser);
        await page.waitForFunction(() => window.__frames.length > 0, { timeout: 30000 });
        first.push(await page.evaluate(() => window.__frames[0][0]));
        await context.close();
      }
      console.log(`first frame after navigation: median ${quantile(first, 0.5).toFixed(0)} ms, ` +
        `min ${Math.min(...first).toFixed(0)} ms, max ${Math.max(...first).toFixed(0)} ms (${runs} runs)`);
    } else if (mode === 'frames') {
      const seconds = Number(arg || 10);
      const { context, page } = await openPage(browser);
      await page.waitForFunction(() => window.__frames.length > 180, { timeout: 30000 });
      await page.evaluate(() => { window.__frames = []; });
      await sleep(seconds * 1000);
      const frames = await page.evaluate(() => window.__frames);
      const costs = frames.map((f) => f[1]);
      const rate = frames.length / seconds;
      console.log(`title frame cost: median ${quantile(costs, 0.5).toFixed(3)} ms, p99 ${quantile(costs, 0.99).toFixed(3)} ms ` +
        `over ${frames.length} frames (${rate.toFixed(1)} frames/s)`);
      await context.close();
    } else if (mode === 'deal') {
      const { context, page } = await openPage(browser);
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.waitForFunction(() => window.__frames.length > 240, { timeout: 30000 });
      await sleep(1000);  // the title's opening is over
      await page.mouse.click(270, 360);
      const tapped = await page.evaluate(() => performance.now());
      const until = Date.now() + 30000;
      while (!lines.some((l) => l.startsWith('ambrell: hand started')) && Date.now() < until) await sleep(20);
      const dealt = await page.evaluate(() => performance.now());
      const frames = (await page.evaluate(() => window.__frames)).filter((f) => f[0] >= tapped && f[0] <= dealt);
      const costs = frames.map((f) => f[1]);
      console.log(`deal frame cost: median ${quantile(costs, 0.5).toFixed(3)} ms, p99 ${quantile(costs, 0.99).toFixed(3)} ms, ` +
        `max ${Math.max(...costs).toFixed(3)} ms over ${frames.length} frames (${((dealt - tapped) / 1000).toFixed(1)} s)`);
      await context.close();
    } else if (mode === 'autoplay') {
      const [hands, time] = [arg, process.argv[5] || '1767225600'];
      const { context, page } = await openPage(browser, `?autoplay=${hands}&time=${time}`);
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      const until = Date.now() + 600000;
      while (!lines.some((l) => l.startsWith('{"hands":')) && Date.now() < until) await sleep(50);
      console.log(lines.find((l) => l.startsWith('{"hands":')));
      await context.close();
    } else if (mode === 'transfer') {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 540, height: 960 });
      await page.evaluateOnNewDocument(hookFrames);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      const files = new Map();
      cdp.on('Network.responseReceived', (e) => {
        const h = e.response.headers;
        files.set(e.requestId, { url: e.response.url, encoding: h['content-encoding'] || h['Content-Encoding'] || '-', bytes: 0 });
      });
      cdp.on('Network.loadingFinished', (e) => { if (files.has(e.requestId)) files.get(e.requestId).bytes = e.encodedDataLength; });
      await page.goto(url);
      await page.waitForFunction(() => window.__frames.length > 0, { timeout: 30000 });
      await sleep(500);
      let total = 0;
      for (const f of files.values()) {
        total += f.bytes;
        console.log(`${String(f.bytes).padStart(9)}  ${f.encoding.padEnd(5)} ${f.url.replace(url, '/')}`);
      }
      console.log(`first visit: ${total} bytes over the wire in ${files.size} responses`);
      await context.close();
    } else {
      throw new Error('usage: page_speed.js URL startup [RUNS] | frames SECONDS | deal | autoplay N [T] | transfer');
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error(e.message); process.exit(1); });

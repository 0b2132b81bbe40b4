// The page without a network: a first visit online leaves the game in the
// service worker's cache; with the server gone a reload starts the game,
// plays and saves, and a second reload resumes that hand. A rebuilt page
// served again is what the next reload shows. The manifest is one Chromium
// can install from.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { freshProfiles, GamePage, waitFor, STARTED, playByClicks } = require('./game');

const profiles = freshProfiles(test);
const ROOT = process.env.AMBRELL_ROOT;

// The page's server on a copy of the site that the test may change; its
// address once it listens.
function serve(site, port) {
  const child = spawn('python3', [path.join(ROOT, 'web/serve.py'), site, ...(port ? ['--port', String(port)] : [])],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.stdout.once('data', (d) => resolve({ child, url: String(d).trim() }));
    child.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

function stop(server) {
  return new Promise((resolve) => {
    if (server.child.exitCode !== null || server.child.signalCode !== null) return resolve();
    server.child.once('exit', resolve);
    server.child.kill();
  });
}

const cacheNames = (game) => game.page.evaluate(() => caches.keys());

// The site's files copied (not the precompressed ones: the copy changes).
function copySite() {
  const from = path.join(ROOT, 'build-web/site');
  const to = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-site-'));
  for (const name of fs.readdirSync(from)) {
    if (!/\.(gz|br)$/.test(name)) fs.copyFileSync(path.join(from, name), path.join(to, name));
  }
  return to;
}

// The worker controls the page and holds its build.
async function controlled(game) {
  await waitFor('the service worker in control', () => game.peek('!!navigator.serviceWorker.controller'), 20000);
  return cacheNames(game);
}

test('offline the game starts from the cache, plays, saves and resumes; a rebuilt page takes over after one reload', async () => {
  const site = copySite();
  let server = await serve(site);
  const port = Number(new URL(server.url).port);
  try {
    const game = new GamePage(await profiles.current.newPage());
    await game.page.setViewport({ width: 540, height: 960 });
    await game.page.goto(server.url);
    const [cache] = await controlled(game);
    assert.match(cache, /^ambrell-[0-9a-f]{16}$/);
    await game.titleReady();

    await stop(server);
    await game.page.reload();
    await game.titleReady();
    await game.tap(270, 600);
    await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
    let clicks = 0;
    await playByClicks(game, () => ++clicks > 10);
    await game.storeIdle();
    const started = game.linesStarting(STARTED);

    game.lines.length = 0;
    await game.page.reload();
    await game.titleReady();
    await game.tap(270, 600);
    await waitFor('the hand back', () => game.linesStarting(STARTED).length > 0, 30000);
    assert.deepStrictEqual(game.linesStarting(STARTED), [started[0]], 'the saved hand resumes offline');
    assert.deepStrictEqual(game.errors, []);

    // A rebuild: the page's script changes, the worker is named anew.
    fs.appendFileSync(path.join(site, 'page.js'), '\nwindow.ambrellRebuilt = true;\n');
    execFileSync('python3', [path.join(ROOT, 'web/stamp_worker.py'), path.join(ROOT, 'web/sw.js'), site]);
    server = await serve(site, port);
    await game.page.reload();
    await waitFor('the rebuilt page', () => game.peek('window.ambrellRebuilt === true'), 20000);
    await waitFor('the old build\'s cache gone', async () => {
      const names = await cacheNames(game);
      return names.length === 1 && names[0] !== cache;
    }, 20000);
  } finally {
    await stop(server);
    fs.rmSync(site, { recursive: true, force: true });
  }
});

test('the manifest is one Chromium can install from', async () => {
  // The browser's own profile: a fresh context is incognito, where nothing installs.
  const game = await GamePage.open(profiles.browser.defaultBrowserContext());
  await game.titleReady();
  const cdp = await game.page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  const { errors } = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(errors, []);
  const manifest = await game.page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  const maskable = manifest.icons.filter((i) => i.purpose.split(' ').includes('maskable')).map((i) => i.sizes);
  assert.deepStrictEqual(maskable.sort(), ['192x192', '512x512']);
});

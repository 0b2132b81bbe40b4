// The title in a real browser: its pixels, the canvas fitted to the window,
// mouse and finger taps mapped through that rectangle, Escape and the
// browser's back gesture as Back, audio starting on the first touch, leaving
// the game, one tab per profiles.current.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { freshProfiles, GamePage, waitFor, sleep, titleShows, exitConfirmShows } = require('./game');

const profiles = freshProfiles(test);

test('the title draws as on the desktop, with no console error, from a download under 8 MB', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  await game.screen(process.env.AMBRELL_WEB_SHOTS ? process.env.AMBRELL_WEB_SHOTS + '/title.png' : undefined);
  assert.deepStrictEqual(game.errors, []);
  // The page's icon and manifest are fetched when the browser pleases.
  const files = [...game.downloaded.keys()].map((u) => new URL(u).pathname)
    .filter((p) => !/^\/(icon-\d+\.png|manifest\.webmanifest)$/.test(p)).sort();
  assert.deepStrictEqual(files, ['/', '/ambrell.data', '/ambrell.js', '/ambrell.wasm', '/host.js', '/page.js', '/store.js']);
  const total = [...game.downloaded.values()].reduce((a, b) => a + b, 0);
  assert.ok(total < 8 * 1024 * 1024, `${total} bytes`);
});

test('a wide window: the largest 9:16 rectangle, mouse taps through it, Escape as Back, first-touch audio', async () => {
  const game = await GamePage.open(profiles.current, '', { width: 1000, height: 700 });
  const r = await game.rect();
  // 700 high leaves 393 of the 1000 wide, centred.
  assert.deepStrictEqual(r, { left: 303, top: 0, width: 393, height: 700 });
  const audio = () => game.peek('window.Module && Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
  await waitFor('the game\'s audio', audio, 10000, 50);
  assert.strictEqual(await audio(), 'suspended');
  await game.titleReady();

  await game.page.keyboard.press('Escape');
  await game.waitScreen('the exit confirmation after Escape', exitConfirmShows, 5000);
  // The left button (stay) at design (190, 324); the right one would end the game.
  await game.tap(190, 324);
  await game.titleReady();  // closed: the title takes Back again
  assert.strictEqual(await audio(), 'running', 'audio runs after the first touch');

  // The right button leaves the game: the page says so over the canvas.
  await game.page.keyboard.press('Escape');
  await game.waitScreen('the exit confirmation', exitConfirmShows, 5000);
  await game.tap(350, 324);
  const notice = await waitFor('the page\'s word', () => game.peek(
    "getComputedStyle(document.getElementById('notice')).display !== 'none' && document.getElementById('notice').textContent"), 10000);
  assert.match(notice, /종료/);
  assert.deepStrictEqual(game.errors, []);
});

test('on a phone: the back gesture is Back without leaving the page, a finger is the touch', async () => {
  const game = await GamePage.open(profiles.current, '', { width: 400, height: 800, hasTouch: true, isMobile: true });
  assert.deepStrictEqual(await game.rect(), { left: 0, top: 44, width: 400, height: 711 });
  await game.titleReady();
  const url = game.page.url();
  for (let round = 0; round < 2; ++round) {
    await game.page.evaluate(() => history.back());
    await game.waitScreen('the exit confirmation after the back gesture', exitConfirmShows, 5000);
    assert.strictEqual(game.page.url(), url, 'the back gesture stays on the page');
    await game.touch(190, 324);
    await game.titleReady();  // closed: the title takes Back again
  }
  assert.deepStrictEqual(game.errors, []);
});

test('a second tab on the same profile is refused with a message', async () => {
  const first = await GamePage.open(profiles.current);
  await first.waitScreen('the first tab\'s title', titleShows);
  const second = await GamePage.open(profiles.current);
  const notice = await waitFor('the refusal', () =>
    second.page.$eval('#notice', (n) => (getComputedStyle(n).display !== 'none' ? n.textContent : '')), 5000);
  assert.match(notice, /다른 탭/);
  assert.strictEqual(await second.page.evaluate(() => typeof Module), 'undefined', 'the game was not started');
});

test('hiding the tab is the background: the sound stops; showing it again, the game goes on', async () => {
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  const audio = () => game.peek('Module.SDL2.audioContext.state');
  await game.page.keyboard.press('Escape');  // the first touch starts the sound
  await game.waitScreen('the exit confirmation', exitConfirmShows, 5000);
  await game.tap(190, 324);
  await waitFor('running sound', async () => (await audio()) === 'running', 5000);
  await game.titleReady();  // the confirmation has closed: the title takes Back again

  const other = await profiles.current.newPage();
  await other.bringToFront();
  assert.strictEqual(await game.peek('document.visibilityState'), 'hidden');
  await waitFor('the sound stopped', async () => (await audio()) === 'suspended', 5000);
  await game.page.bringToFront();
  await waitFor('the sound back', async () => (await audio()) === 'running', 5000);
  await game.page.keyboard.press('Escape');
  await game.waitScreen('the game answering', exitConfirmShows, 5000);
  assert.deepStrictEqual(game.errors, []);
});

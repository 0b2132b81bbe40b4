// The table in a real browser: a hand played to its end by clicks on the
// canvas through the table's touch areas, the same hands as the native build
// under autoplay, and a reload in the middle of a hand resuming that hand.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { freshProfiles, GamePage, waitFor, STARTED, ENDED, playByClicks } = require('./game');

const profiles = freshProfiles(test);

// The hand's result popup: wider than the questions, its dark red frame at
// x 72 with the light body just inside it from the bottom to the title band
// (the phrase, drawn at random, may cover any spot of the band's middle),
// and one orange confirm button in the middle.
function resultShows(s) {
  const framed = [440, 500, 560, 620, 680].every((y) => {
    const [r, g, b] = s.at(72, y);
    return r > 110 && r < 170 && g < 60 && b < 70 && Math.min(...s.at(80, y)) > 170;
  });
  const [r, g, b] = s.at(230, 470);
  return framed && r > 200 && g > 100 && g < 200 && b < 90;
}

const handEnds = (game) => game.linesStarting(ENDED).map((l) => JSON.parse(l.slice(ENDED.length)));

test('a hand played by clicks ends with the result popup', async () => {
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  await playByClicks(game, () => handEnds(game).some((h) => h.end !== 'nagari'));
  const ended = handEnds(game);
  const last = ended[ended.length - 1];
  assert.notStrictEqual(last.end, 'nagari');
  assert.strictEqual(game.linesStarting(STARTED).length, ended.length, 'one start line per hand');
  // The popup follows the hand's last effects; a busy machine may take a while.
  await game.waitScreen('the result popup', resultShows, 40000);
  await game.screen(process.env.AMBRELL_WEB_SHOTS ? process.env.AMBRELL_WEB_SHOTS + '/result.png' : undefined);
  assert.deepStrictEqual(game.errors, []);
});

test('?autoplay=N&time=T plays the hands the native simulator plays', async () => {
  const hands = 8;
  const time = 1767225600;
  const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-web-sim-'));
  let native;
  try {
    const sim = path.join(process.env.AMBRELL_ROOT, 'build/tools/ambrell-sim/ambrell-sim');
    native = execFileSync(sim, ['--dir', fresh, '--time', String(time), '--hands', String(hands), '--jsonl'],
      { encoding: 'utf8', env: { ...process.env, TZ: 'UTC' } }).trim().split('\n');
  } finally {
    fs.rmSync(fresh, { recursive: true, force: true });
  }
  assert.strictEqual(native.length, hands);

  const game = await GamePage.open(profiles.current, `?autoplay=${hands}&time=${time}`);
  await waitFor('the autoplay figures', () => game.linesStarting('{"hands":').length > 0, 120000);
  const played = game.linesStarting('{"hand":');
  assert.strictEqual(played.length, hands);
  for (let i = 0; i < hands; ++i) assert.strictEqual(played[i], native[i], `hand ${i}`);
  const figures = JSON.parse(game.linesStarting('{"hands":')[0]);
  assert.strictEqual(figures.hands, hands);
  // A fresh profile in memory: nothing was written to the browser's storage.
  const stored = await game.page.evaluate(() => AmbrellStore.open().then(() => AmbrellStore.readAll()).then((f) => f.size));
  assert.strictEqual(stored, 0);
  assert.deepStrictEqual(game.errors, []);
});

test('a reload in the middle of a hand resumes that hand', async () => {
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  // A few plays of seat 0 (each one a saved turn), then the saves flushed.
  const turnsBefore = game.linesStarting(STARTED).length;
  let clicks = 0;
  await playByClicks(game, () => ++clicks > 12);
  assert.strictEqual(game.linesStarting(ENDED).length, 0, 'still in the first hand');
  await waitFor('the flushes done', () => game.peek('!Module.ambrellStore.inFlight'), 5000, 20);
  const started = game.linesStarting(STARTED);
  assert.strictEqual(started.length, turnsBefore);

  game.lines.length = 0;
  await game.page.reload();
  await game.titleReady();
  await game.tap(270, 600);
  await waitFor('the hand back', () => game.linesStarting(STARTED).length > 0 || game.linesStarting(ENDED).length > 0, 30000);
  assert.deepStrictEqual(game.linesStarting(STARTED), [started[0]], 'the same hand, no new deal');
  assert.deepStrictEqual(game.errors, []);
});

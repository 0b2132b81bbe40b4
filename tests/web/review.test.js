// A hand of the history reviewed move by move in the page: the list of the
// last hands opens the newest hand on the table, 다음 수 changes what the
// floor and the caption show, 이전 수 back to the first move shows it again,
// at the end the hand's proof gets the verdict "검증됨", and 닫기 goes back
// to the list.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { freshProfiles, GamePage, waitFor, sleep, STARTED, menuShows, lobbyShows, openTheList } = require('./game');

const profiles = freshProfiles(test);

const SIM = () => path.join(process.env.AMBRELL_ROOT, 'build/tools/ambrell-sim/ambrell-sim');
const shot = (name) => process.env.AMBRELL_WEB_SHOTS && `${process.env.AMBRELL_WEB_SHOTS}/${name}`;

// The list's newest hand: its first row, under the title bar.
const NEWEST_ROW = [270, 836];
// The review's controls along the bottom.
const PREVIOUS = [72, 18];
const NEXT = [200, 18];
const AUTO = [336, 18];
const CLOSE = [472, 18];

// The review: its four blue control plates along the bottom (mostly blue
// between their letters).
const CONTROL_SPANS = [[24, 120], [152, 248], [292, 380], [448, 496]];
function reviewShows(s) {
  return CONTROL_SPANS.every(([x0, x1]) => {
    let blue = 0;
    for (let x = x0; x <= x1; x += 2) {
      const [r, g, b] = s.at(x, 18);
      blue += b > r + 40 && b > g + 20;
    }
    return blue > (x1 - x0) / 4;
  });
}

// The floor and the caption under it, one sample every 4 units (above the
// player's bar, whose turn light pulses).
function floorPixels(s) {
  const out = [];
  for (let y = 324; y <= 700; y += 4) for (let x = 0; x < 540; x += 4) out.push(...s.at(x, y));
  return out;
}
// Samples that change while the review stands still (a light that pulses):
// no reading compares them.
const pulsing = new Set();
function changed(a, b, k) {
  const i = 3 * k;
  return Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 24;
}
// The share of samples whose colour differs between two readings.
function differing(a, b) {
  let n = 0;
  for (let k = 0; k < a.length / 3; ++k) n += !pulsing.has(k) && changed(a, b, k);
  return n / (a.length / 3);
}

// The end's verdict, yellow letters on a black plate under the check code
// (centred at y 82, where the player's hand has been played out):
// "검증됨" is three letters wide, where "검증 중 (k / n)" and a failure's
// reason reach well beyond them.
function yellow([r, g, b]) { return r > 150 && g > 120 && r > b + 80; }
function verifiedShows(s) {
  let inside = 0;
  let outside = 0;
  for (let y = 74; y <= 90; ++y) {
    for (let x = 196; x <= 344; ++x) {
      if (!yellow(s.at(x, y))) continue;
      if (Math.abs(x - 270) <= 34) ++inside; else ++outside;
    }
  }
  return inside > 20 && outside === 0;
}

// Taps a control and reads the floor once it has settled, learning what
// pulses on it meanwhile.
async function press(game, control) {
  await game.tap(...control);
  await sleep(400);
  let last = floorPixels(await game.screen());
  for (let i = 0; i < 3; ++i) {
    await sleep(150);
    const now = floorPixels(await game.screen());
    for (let k = 0; k < now.length / 3; ++k) if (changed(now, last, k)) pulsing.add(k);
    last = now;
  }
  return last;
}

test('a hand of the history is reviewed move by move, verified at its end, and closes to the list', async () => {
  const sim = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-sim-'));
  execFileSync(SIM(), ['--dir', sim, '--time', '1767225600', '--hands', '3', '--history']);
  const history = fs.readFileSync(path.join(sim, 'uAmbrell.hist'));
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  await game.page.evaluate((bytes) => FS.writeFile('/data/uAmbrell.hist', new Uint8Array(bytes)), Array.from(history));
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  await openTheList(game);
  await game.screen(shot('review-list.png'));

  await game.tap(...NEWEST_ROW);
  await game.waitScreen('the review', reviewShows);
  await sleep(800);
  const first = await press(game, [270, 600]);
  assert.ok(pulsing.size < 0.05 * first.length / 3, `${pulsing.size} samples pulse`);  // a tap on the table: nothing moves
  const seen = [first];
  for (let i = 0; i < 3; ++i) {
    const now = await press(game, NEXT);
    assert.ok(differing(now, seen[seen.length - 1]) > 0.002, `move ${i + 1} shows a floor of its own`);
    seen.push(now);
  }
  await game.screen(shot('review-mid.png'));
  for (let i = 0; i < 3; ++i) await press(game, PREVIOUS);
  assert.strictEqual(differing(await press(game, [270, 600]), first), 0, 'back at the first move, its picture again');

  // Automatic play takes a move on its own, then 다음 수 steps to the end.
  await game.tap(...AUTO);
  const moved = await waitFor('an automatic move', async () => differing(floorPixels(await game.screen()), first) > 0.002, 10000);
  assert.ok(moved);
  await game.tap(...AUTO);
  // Every move has a caption of its own: at the end 다음 수 changes nothing
  // (twice, so that a frame drawn late cannot pass for the end).
  let last = await press(game, NEXT);
  let unchanged = 0;
  await waitFor('the end of the hand', async () => {
    await game.tap(...NEXT);
    await sleep(300);
    const now = floorPixels(await game.screen());
    unchanged = differing(now, last) === 0 ? unchanged + 1 : 0;
    last = now;
    return unchanged === 2;
  }, 40000, 0);
  await game.waitScreen('the verdict 검증됨', verifiedShows, 20000);
  await game.screen(shot('review-end.png'));

  await game.tap(...CLOSE);
  await game.waitScreen('the list again', (s) => menuShows(s) && !lobbyShows(s));
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(sim, { recursive: true });
});

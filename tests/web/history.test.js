// The page's link to the hand history: it downloads the game's history file
// byte for byte, and says so when the game has kept no hand yet.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { freshProfiles, GamePage, waitFor, titleShows, STARTED, ENDED, playByClicks } = require('./game');

const profiles = freshProfiles(test);

const NO_HISTORY_TOAST = '아직 저장된 대국 기록이 없습니다.';
// Frames in the page's history file (a magic and a format byte, then per
// hand a u32 length, the record and a 4-byte checksum).
const FRAMES_IN_HISTORY = `(() => {
  const p = '/data/uAmbrell.hist';
  if (!FS.analyzePath(p).exists) return 0;
  const b = FS.readFile(p);
  let n = 0;
  for (let at = 5; at + 8 <= b.length; ++n) at += 8 + (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
  return n;
})()`;
// A window with a bar beside the game, where the link is shown.
const WIDE = { width: 900, height: 960 };

// Asks the page for the history's download, into a fresh folder: returns
// the folder and, unless `expectFile` is false, the downloaded file once it
// is there. Every step of the download is here, so that a new place of the
// page's download changes this function alone.
async function downloadHistory(game, { expectFile = true } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-downloads-'));
  const cdp = await game.page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: dir, browserContextId: profiles.current.id, eventsEnabled: true,
  });
  await game.page.click('#history-link');
  const file = path.join(dir, 'uAmbrell.hist');
  if (expectFile) {
    // Complete once the browser has renamed its partial download to the name.
    await waitFor('the downloaded history', () => fs.existsSync(file) && fs.statSync(file).size > 0, 10000, 50);
  }
  return { dir, file };
}

test('the history link downloads the history file as the game keeps it', async () => {
  const game = await GamePage.open(profiles.current, '', WIDE);
  await game.waitScreen('the title', titleShows);
  // Bytes of every value, so that any text decoding on the way would show.
  const bytes = Array.from({ length: 600 }, (_, i) => (i * 37 + 11) & 255);
  await game.page.evaluate((bytes) => FS.writeFile('/data/uAmbrell.hist', new Uint8Array(bytes)), bytes);
  const { dir, file } = await downloadHistory(game);
  await waitFor('the whole download', () => fs.statSync(file).size === bytes.length, 10000, 50);
  assert.deepStrictEqual(Array.from(fs.readFileSync(file)), bytes);
  assert.deepStrictEqual(fs.readdirSync(dir), ['uAmbrell.hist'], 'one file, under the history\'s name');
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
});

test('before the game has kept a hand the history link says there is none and downloads nothing', async () => {
  const game = await GamePage.open(profiles.current, '', WIDE);
  await game.waitScreen('the title', titleShows);
  assert.strictEqual(await game.peek("FS.analyzePath('/data/uAmbrell.hist').exists"), false);
  const toast = game.waitToast(NO_HISTORY_TOAST);
  const { dir } = await downloadHistory(game, { expectFile: false });
  await toast;
  assert.deepStrictEqual(fs.readdirSync(dir), []);
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
});

test('the link never covers the game: a window of the game\'s shape has no bar, and no link', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  assert.strictEqual(await game.peek("getComputedStyle(document.getElementById('history-link')).display"), 'none');
  await game.page.setViewport(WIDE);
  await waitFor('the link in the bar', () => game.peek("getComputedStyle(document.getElementById('history-link')).display === 'block'"), 5000);
  const [link, canvas] = await game.peek(`[document.getElementById('history-link'), document.getElementById('canvas')]
    .map((e) => { const r = e.getBoundingClientRect(); return { left: r.left, right: r.right }; })`);
  assert.ok(link.left >= canvas.right, `the link (${link.left}..${link.right}) is right of the game (..${canvas.right})`);
});

// Hands played in the page go into its history; downloaded, the native
// verifier replays them and finds every one as it was played (AMBRELL_WEB_HANDS
// hands, one unless said; a hand takes about half a minute).
test('hands played in the page are kept in the history and verify with the native verifier', async (t) => {
  const hands = Number(process.env.AMBRELL_WEB_HANDS || 1);
  const game = await GamePage.open(profiles.current, '', WIDE);
  await game.titleReady();
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  await playByClicks(game, () => game.linesStarting(ENDED).length >= hands, 200000 * hands);
  // The last hand's record follows its end on the console.
  await waitFor(`${hands} hands in the history`, async () => (await game.peek(FRAMES_IN_HISTORY)) >= hands, 10000, 50);
  const { dir, file } = await downloadHistory(game);
  const sim = path.join(process.env.AMBRELL_ROOT, 'build/tools/ambrell-sim/ambrell-sim');
  const lines = execFileSync(sim, ['--verify', file], { encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
  const verdicts = lines.filter((l) => 'hand' in l);
  // A nagari's next hand starts without a popup to wait on, so one more hand
  // may have been recorded.
  assert.ok(verdicts.length >= hands, `${verdicts.length} hands in the history`);
  assert.deepStrictEqual(verdicts.map((v) => v.hand), Array.from({ length: verdicts.length }, (_, i) => i + 1),
    'every hand played, numbered from 1, once');
  for (const v of verdicts) assert.strictEqual(v.ok, true, JSON.stringify(v));
  const summary = lines[lines.length - 1];
  assert.strictEqual(summary.verified, verdicts.length, JSON.stringify(summary));
  t.diagnostic(`the verifier: ${JSON.stringify(summary)}`);
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
});

// Saves in the browser's storage: a flush that fails is reported once per
// streak through the save-failure path (a line and the toast) while play goes
// on; flushes never overlap, and requests made during one join the next.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { freshProfiles, GamePage, waitFor, sleep, titleShows } = require('./game');

const profiles = freshProfiles(test);

const REPORT = "ambrell: cannot save /data to the browser's storage (QuotaExceededError";
const TOAST = '저장하지 못했습니다.\n저장 공간을 확인해 주세요.';
const SAVED_AGAIN = "ambrell: /data saved again to the browser's storage";
const SAVED_AGAIN_TOAST = '다시 저장했습니다.';

// Makes every write transaction of the page fail the way a full storage does:
// refused at once, or aborted when it commits; while window.storageFull
// stays true.
function refuseWrites(how) {
  window.storageFull = true;
  const realTransaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode) {
    const refused = mode === 'readwrite' && window.storageFull;
    if (refused && how === 'at once') throw new DOMException('the storage is full', 'QuotaExceededError');
    const tx = realTransaction.apply(this, arguments);
    if (refused) {
      Object.defineProperty(tx, 'error', { get: () => new DOMException('the storage is full', 'QuotaExceededError') });
      // Aborted when the page commits it, or at the end of the task that
      // made it (the automatic commit).
      const abort = () => { if (!tx.aborted) { tx.aborted = true; tx.abort(); } };
      tx.commit = abort;
      setTimeout(abort, 0);
    }
    return tx;
  };
}

for (const how of ['at once', 'on commit']) {
  test(`a flush refused ${how} is reported once, and the game goes on`, async () => {
    const page = await profiles.current.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.evaluateOnNewDocument(refuseWrites, how);
    const game = new GamePage(page);
    await page.goto(process.env.AMBRELL_WEB_URL);
    await waitFor('the report', () => game.linesStarting(REPORT).length > 0);
    const toasts = await waitFor('the toast', () => page.$$eval('#overlay .toast', (t) => t.map((e) => e.textContent)));
    assert.deepStrictEqual(toasts, [TOAST]);
    await game.waitScreen('the title', titleShows);
    // The first run's two saves both failed: one streak, one report.
    assert.strictEqual(game.linesStarting(REPORT).length, 1, game.lines.join('\n'));
    const kept = await page.evaluate(() => AmbrellStore.readAll().then((files) => files.size));
    assert.strictEqual(kept, 0, 'nothing reached the storage');
  });
}

test('the first flush that works after failed ones says so; a failure after it is reported again', async () => {
  const page = await profiles.current.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(refuseWrites, 'on commit');
  const game = new GamePage(page);
  await page.goto(process.env.AMBRELL_WEB_URL);
  await game.waitScreen('the title', titleShows);
  await waitFor('the report', () => game.linesStarting(REPORT).length > 0);
  await game.storeIdle();

  // Space again: the next save reaches the storage, and the player hears of it.
  await game.peek('window.storageFull = false; Module.ambrellStore.requestFlush()');
  const toast = game.waitToast(SAVED_AGAIN_TOAST, 30000);
  await waitFor('the word that saving works again', () => game.linesStarting(SAVED_AGAIN).length > 0, 10000, 50);
  await toast;
  await game.storeIdle();
  const kept = await page.evaluate(() => AmbrellStore.readAll().then((files) => [...files.keys()].sort()));
  assert.deepStrictEqual(kept, ['uAmbrell.100', 'uAmbrell.101', 'uAmbrell.lock']);

  // Full once more: a new streak, reported once more.
  await game.peek('window.storageFull = true; Module.ambrellStore.requestFlush()');
  await waitFor('the second report', () => game.linesStarting(REPORT).length === 2, 10000, 50);
  assert.strictEqual(game.linesStarting(SAVED_AGAIN).length, 1);
});

test('one flush in flight: requests made during it are written by one more flush', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  const result = await game.page.evaluate(async () => {
    const store = Module.ambrellStore;
    await waitIdle();
    const durabilities = [];
    const real = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
      const tx = real.apply(this, arguments);
      if (mode === 'readwrite') durabilities.push(tx.durability);
      return tx;
    };
    FS.writeFile('/data/probe', 'one');
    store.requestFlush();
    for (const text of ['two', 'three', 'four']) {
      FS.writeFile('/data/probe', text);
      store.requestFlush();
    }
    await waitIdle();
    IDBDatabase.prototype.transaction = real;
    const files = await store.readAll();
    return { durabilities, probe: new TextDecoder().decode(files.get('probe')) };
    function waitIdle() {
      return new Promise((resolve) => {
        const poll = () => (store.inFlight ? setTimeout(poll, 5) : resolve());
        poll();
      });
    }
  });
  // Two transactions, each written through to the disk before it completes.
  assert.deepStrictEqual(result, { durabilities: ['strict', 'strict'], probe: 'four' });
  assert.deepStrictEqual(game.errors, []);
});

test('a reload in the middle of flushes leaves the records of one whole flush', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  // Two files that every flush writes with the same counter, flushed again
  // and again; the page is reloaded while a flush is in flight.
  await game.page.evaluate(() => {
    const store = Module.ambrellStore;
    const big = new Uint8Array(256 * 1024);
    let counter = 0;
    const step = () => {
      ++counter;
      big.fill(counter & 255);
      FS.writeFile('/data/probe-a', String(counter));
      FS.writeFile('/data/probe-big', big);
      FS.writeFile('/data/probe-b', String(counter));
      store.requestFlush();
      setTimeout(step, 1);
    };
    step();
  });
  await waitFor('flushes in flight', () => game.peek('Module.ambrellStore.inFlight'), 5000, 20);
  await sleep(150);
  await game.page.reload();
  await game.waitScreen('the title after the reload', titleShows);
  const kept = await game.page.evaluate(() => AmbrellStore.readAll().then((files) => {
    const text = (name) => (files.has(name) ? new TextDecoder().decode(files.get(name)) : null);
    const big = files.get('probe-big');
    return { a: text('probe-a'), b: text('probe-b'), big: big ? big[big.length - 1] : null };
  }));
  assert.notStrictEqual(kept.a, null, 'some flush completed before the reload');
  assert.strictEqual(kept.b, kept.a);
  assert.strictEqual(kept.big, Number(kept.a) & 255);
});

test('a tab closed while a save waits for the flush in flight keeps that save whole', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  await game.storeIdle();
  // Save 1 is stored; save 2, large, is being flushed when save 3 is made.
  const write = (n) => `(() => {
    FS.writeFile('/data/probe-a', '${n}');
    FS.writeFile('/data/probe-big', new Uint8Array(8 << 20).fill(${n}));
    FS.writeFile('/data/probe-b', '${n}');
    Module.ambrellStore.requestFlush();
  })()`;
  await game.peek(write(1));
  await game.storeIdle();
  const queued = await game.peek(`${write(2)}; ${write(3)}; [Module.ambrellStore.inFlight, Module.ambrellStore.again]`);
  assert.deepStrictEqual(queued, [1, true], 'save 3 waits for the flush of save 2');
  await game.page.close();

  const next = await GamePage.open(profiles.current);
  await next.waitScreen('the next tab\'s title', titleShows);
  const kept = await next.page.evaluate(() => AmbrellStore.readAll().then((files) => {
    const big = files.get('probe-big');
    return {
      a: new TextDecoder().decode(files.get('probe-a')),
      b: new TextDecoder().decode(files.get('probe-b')),
      big: big.every((v) => v === big[0]) ? big[0] : 'mixed',
    };
  }));
  // Without the flush on pagehide the tab would go before save 3 was written.
  assert.deepStrictEqual(kept, { a: '3', b: '3', big: 3 });
});

// Runs `steps` in the game's page with the keys each readwrite transaction
// of the store puts and deletes logged; `steps` gets the store, a writer of
// /data files, a wait for the store to be idle and the log (one entry per
// transaction, made when it starts). Returns what `steps` returns.
function withWriteLog(game, steps, ...args) {
  return game.page.evaluate(async (stepsText, ...args) => {
    const store = Module.ambrellStore;
    const log = [];
    const realTransaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
      const tx = realTransaction.apply(this, arguments);
      if (mode !== 'readwrite') return tx;
      const entry = { put: [], deleted: [], tx };
      log.push(entry);
      const objectStore = tx.objectStore.bind(tx);
      tx.objectStore = (name) => {
        const os = objectStore(name);
        const put = os.put.bind(os);
        const del = os.delete.bind(os);
        os.put = (value, key) => { entry.put.push(key); return put(value, key); };
        os.delete = (key) => { entry.deleted.push(key); return del(key); };
        return os;
      };
      return tx;
    };
    const write = (name, text) => FS.writeFile('/data/' + name, text);
    const idle = () => new Promise((resolve) => {
      const poll = () => (store.inFlight || store.again ? setTimeout(poll, 5) : resolve());
      poll();
    });
    const stored = async (name) => {
      const files = await store.readAll();
      return files.has(name) ? new TextDecoder().decode(files.get(name)) : null;
    };
    try {
      return await eval('(' + stepsText + ')')({ store, write, idle, log, stored }, ...args);
    } finally {
      IDBDatabase.prototype.transaction = realTransaction;
    }
  }, steps.toString(), ...args);
}

test('a flush writes only the files that changed since the last one, and deletes only removed ones', async () => {
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  await game.storeIdle();
  const result = await withWriteLog(game, async ({ store, write, idle, log, stored }) => {
    const flushed = async () => {
      const before = log.length;
      store.requestFlush();
      await idle();
      return log.slice(before).map(({ put, deleted }) => ({ put: put.sort(), deleted }));
    };
    write('probe-a', 'one');
    write('probe-b', 'one');
    const steps = { both: await flushed() };
    write('probe-b', 'two');
    steps.oneChanged = await flushed();
    write('probe-a', 'one');
    steps.sameBytesAgain = await flushed();
    FS.unlink('/data/probe-a');
    steps.removed = await flushed();
    steps.kept = { a: await stored('probe-a'), b: await stored('probe-b') };
    return steps;
  });
  assert.deepStrictEqual(result, {
    both: [{ put: ['probe-a', 'probe-b'], deleted: [] }],
    oneChanged: [{ put: ['probe-b'], deleted: [] }],
    sameBytesAgain: [{ put: [], deleted: [] }],
    removed: [{ put: [], deleted: ['probe-a'] }],
    kept: { a: null, b: 'two' },
  });
  // The game's own files, unchanged since the title saved them, stay as stored.
  const kept = await game.page.evaluate(() => AmbrellStore.readAll().then((files) => [...files.keys()].sort()));
  assert.deepStrictEqual(kept, ['probe-b', 'uAmbrell.100', 'uAmbrell.101', 'uAmbrell.lock']);
  assert.deepStrictEqual(game.errors, []);
});

// A flush started while another is in flight cannot count on that one: a file
// the first writes is written by the second too, whether the first commits
// (the second's bytes must win, even when they equal what was stored before
// both) or fails (the second must carry the change itself).
const overlapping = [
  { first: 'commits', before: 'one', firstWrites: 'two', secondWrites: 'one' },
  { first: 'fails', before: 'one', firstWrites: 'two', secondWrites: 'two' },
  { first: 'fails at once', before: 'one', firstWrites: 'two', secondWrites: 'two' },
];
for (const c of overlapping) {
  test(`a flush over one in flight that ${c.first} leaves the store as the second one saw the files`, async () => {
    const game = await GamePage.open(profiles.current);
    await game.waitScreen('the title', titleShows);
    await game.storeIdle();
    const result = await withWriteLog(game, async ({ store, write, idle, log, stored }, c) => {
      write('probe', c.before);
      store.requestFlush();
      await idle();
      const before = log.length;
      // The first flush is held back from committing, so the second starts
      // while it is in flight; a failing one is aborted after that.
      const realCommit = IDBTransaction.prototype.commit;
      const realPut = IDBObjectStore.prototype.put;
      IDBTransaction.prototype.commit = function () {};
      if (c.first === 'fails at once') {
        IDBObjectStore.prototype.put = function () { throw new DOMException('the storage is full', 'QuotaExceededError'); };
      }
      write('probe', c.firstWrites);
      store.requestFlush();
      IDBObjectStore.prototype.put = realPut;
      IDBTransaction.prototype.commit = realCommit;
      write('probe', c.secondWrites);
      store.requestFlush();
      store.flushPending();
      if (c.first === 'fails') log[before].tx.abort();
      await idle();
      return { flushes: log.length - before, second: log[log.length - 1].put, probe: await stored('probe') };
    }, c);
    assert.deepStrictEqual(result, { flushes: 2, second: ['probe'], probe: c.secondWrites });
  });
}

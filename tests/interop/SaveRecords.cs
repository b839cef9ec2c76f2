// The save records as the .NET build of the game declares them: same
// namespaces, names, field order and types. Compiled into an assembly named
// Assembly-CSharp, version 0.0.0.0, so BinaryFormatter writes the same library
// and class names as the game's files carry.
using System;
using System.Collections.Generic;
using System.Numerics;
using System.Reflection;

[assembly: AssemblyVersion("0.0.0.0")]

namespace _Core.Scripts.Farm {
    public enum TypeFarm { Portal_1, Portal_2, Portal_3, Portal_4, Portal_5, Portal_6, Portal_7, Portal_8, Portal_9 }
}

namespace _Core.Scripts.UI {
    public enum TypeContainerManager { Junior, Senior, Executive, Super }
    public enum TypeContainerManagerEffect {
        AllPriceUpgrade, StorageTrolleysCargo, StorageSpeedLoading, StorageSpeedMoveTrolley,
        FarmBootyCharacter, FarmSpeedMoveCharacter, ElevatorSpeedMoveElevator,
        ElevatorCargoElevator, ElevatorLoadingSpeedElevator
    }
}

namespace _Core.Scripts.SaveDirector {
    using _Core.Scripts.Farm;
    using _Core.Scripts.UI;

    [Serializable] public class SaveData {
        public bool notADS;
        public int version;
        public BigInteger allGold;
        public BigInteger superCash;
        public ElevatorSaveDate elevatorSaveDate;
        public ManagerElevator managerElevator;
        public List<FarmSaveData> farmSaveDatas;
        public ManagerFarm managerFarm;
        public Storage storage;
        public ManagerStorage managerStorage;
        public Barrier barrier;
        public BuyFarm buyFarm;
        public DateTime dateTimeDisableApllication;
        public TutorData tutorData;
        public SaveData() { version = 4; }
    }

    [Serializable] public class FarmSaveData {
        public int levelFarm;
        public int indexFarm;
        public TypeFarm typeFarm;
        public float speedMoveCharacter;
        public int countFarmCharacter;
        public float speedFarmCharacter;
        public BigInteger miningSpeed;
        public BigInteger percentMiningSpeed;
        public BigInteger workerCapacity;
        public BigInteger percentWorkerCapacity;
        public BigInteger priceUpgradeFarm;
        public int percentPriceUpgradeFarm;
        public BigInteger farmGoldSecond;
    }

    [Serializable] public class ElevatorSaveDate {
        public int levelElevator;
        public float speedFillingElevator;
        public float defaultSpedMoveElevator;
        public float speedMoveElevator;
        public float percentTimeMoveElevator;
        public BigInteger totalTransportation;
        public int percentTotalTransportation;
        public BigInteger load;
        public int percentLoad;
        public BigInteger unloadingSpeedElevator;
        public BigInteger percentUnloadingSpeedElevator;
        public BigInteger priceUpgradeElevator;
        public int percentPriceUpgradeElevator;
        public float defaultTimeUnlockedFarmToElevator;
    }

    [Serializable] public class Storage {
        public int levelStorage;
        public int countTrolleys;
        public float defaultSpedMoveTrolley;
        public float speedMoveTrolley;
        public float percentSpeedMoveTrolley;
        public BigInteger trolleyCargo;
        public BigInteger percentTrolleyCargo;
        public BigInteger speedLoading;
        public BigInteger percentSpeedLoading;
        public BigInteger priceUpgradeStorage;
        public int percentPriceUpgradeStorage;
        public float totalTransportation;
        public float percentTotalTransportation;
    }

    [Serializable] public class ManagerFarm {
        public BigInteger priceManager;
        public BigInteger priceManagerLast;
        public int nextCostToPriceManagerToMinimal;
        public int nextCostToPriceManagerToNormal;
        public int nextCostToPriceManagerToMaximal;
        public List<Manager> managers;
    }

    [Serializable] public class ManagerElevator {
        public BigInteger priceManager;
        public BigInteger priceManagerLast;
        public int nextCostToPriceManagerToMinimal;
        public int nextCostToPriceManagerToMaximal;
        public List<Manager> managers;
    }

    [Serializable] public class ManagerStorage {
        public BigInteger priceManager;
        public BigInteger priceManagerLast;
        public int nextCostToPriceManagerToMinimal;
        public int nextCostToPriceManagerToMaximal;
        public List<Manager> managers;
    }

    [Serializable] public class Manager {
        public bool isSelectManager;
        public TypeContainerManager typeContainerManager;
        public string nameManager;
        public TypeContainerManagerEffect typeContainerManagerEffect;
        public TypeContainerManagerEffect typeContainerManagerEffectPlus;
        public float countFactorEffect;
        public string nameFactorEffect;
        public float countFactorEffectPlus;
        public int indexFarm;
        public int timeEffect;
        public int timeUpdateEffect;
        public bool isWorking;
        public bool isRepeatWorking;
        public bool isNotRepeatNotWorking;
        public DateTime dateTimeStartActivateEffect;
    }

    [Serializable] public class Barrier {
        public BigInteger priceBarrier;
        public BigInteger defaulrPriceBarrier;
        public int indexBarrier;
        public float timeBarrier;
        public float progressTimeBarrier;
        public bool isUnlocked;
        public bool isInitBarrier;
        public bool isComplete;
    }

    [Serializable] public class BuyFarm {
        public int countBuyFarm;
        public BigInteger priceGold;
        public BigInteger priceGoldLast;
        public int minimalPriceGold;
        public int maximalPriceGold;
        public int percentSuperCash;
    }

    [Serializable] public class TutorData {
        public bool isCompleteTutor;
        public int stepTutor;
    }
}
